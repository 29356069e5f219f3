#include "foundation/threading/MainThreadExecutor.h"

#include "engine/core/ArgumentNullError.h"
#include "engine/core/MainThread.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HideFlags.h"
#include "engine/scene/Object.h"
#include "engine/settings/Application.h"
#include "foundation/sequence/Sequence.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <utility>

namespace Vorbex::Tools::Plexa {
namespace {

// One queue with its own lock and a "nothing queued" flag that an idle step reads without the lock. A stale read
// only delays a batch by one step.
template <class F>
struct ActionQueue {
    std::mutex lock;
    std::vector<F> actions;
    std::atomic<bool> noActionQueued{true};

    void Push(F action) {
        std::lock_guard guard(lock);
        actions.push_back(std::move(action));
        noActionQueued.store(false, std::memory_order_release);
    }

    // Moves what is queued into `batch` (emptied first); false when nothing was queued.
    bool TakeInto(std::vector<F>& batch) {
        if (noActionQueued.load(std::memory_order_acquire)) return false;
        batch.clear();
        std::lock_guard guard(lock);
        batch.swap(actions);
        noActionQueued.store(true, std::memory_order_release);
        return true;
    }

    void Clear() {
        std::lock_guard guard(lock);
        actions.clear();
        noActionQueued.store(true, std::memory_order_release);
    }
};

struct ExecutorState {
    Engine::Ref<MainThreadExecutor> instance;
    bool alreadyInstantiate = false;
    ActionQueue<MainThreadExecutor::Action> actionQueuesUpdateFunc;
    ActionQueue<MainThreadExecutor::Action> actionQueuesLateUpdateFunc;
    ActionQueue<MainThreadExecutor::Action> actionQueuesFixedUpdateFunc;
    ActionQueue<MainThreadExecutor::FocusAction> actionQueuesAppFocusFunc;
};

ExecutorState& State() {
    static ExecutorState state;
    return state;
}

// Only the main thread may create the executor; another thread's action simply waits in its queue.
void EnsureExecutorFromAnyThread() {
    if (Engine::MainThread::IsCurrent() && !State().instance) MainThreadExecutor::initPlexaThread(true);
}

// One failing action must not take the rest of its batch (other callers' work) down with it.
template <class F, class... Args>
void RunBatch(std::vector<F>& batch, const Args&... args) {
    for (F& action : batch) {
        try {
            action(args...);
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
    }
    batch.clear();
}

} // namespace

void MainThreadExecutor::initPlexaThread(bool visible) {
    auto& state = State();
    if (state.instance || !Engine::Application::IsPlaying()) return;
    state.alreadyInstantiate = true;
    auto object = Engine::GameObject::Create("MainThreadExecuter");
    if (!visible) object->SetHideFlags(Engine::HideFlags::HideAndDontSave);
    Engine::Object::DontDestroyOnLoad(object);
    state.instance = object->AddComponent<MainThreadExecutor>();
}

void MainThreadExecutor::ExecuteInUpdate(Action action) {
    EnsureExecutorFromAnyThread();
    if (!action) throw Engine::ArgumentNullError("action");
    State().actionQueuesUpdateFunc.Push(std::move(action));
}

void MainThreadExecutor::ExecuteInLateUpdate(Action action) {
    EnsureExecutorFromAnyThread();
    if (!action) throw Engine::ArgumentNullError("action");
    State().actionQueuesLateUpdateFunc.Push(std::move(action));
}

void MainThreadExecutor::ExecuteInFixedUpdate(Action action) {
    EnsureExecutorFromAnyThread();
    if (!action) throw Engine::ArgumentNullError("action");
    State().actionQueuesFixedUpdateFunc.Push(std::move(action));
}

void MainThreadExecutor::ExecuteOnApplicationFocus(FocusAction action) {
    EnsureExecutorFromAnyThread();
    if (!action) throw Engine::ArgumentNullError("action");
    State().actionQueuesAppFocusFunc.Push(std::move(action));
}

void MainThreadExecutor::ExecuteCoroutine(Engine::Routine routine) {
    // Create first, then queue: the very first routine ever started must not be lost.
    if (!State().instance) initPlexaThread(true);
    ExecuteInUpdate([routine = std::move(routine)] {
        auto host = State().instance;
        if (!host) {
            initPlexaThread(true);
            host = State().instance;
        }
        if (host) host->StartCoroutine(routine);
    });
}

void MainThreadExecutor::StartSequence(const std::shared_ptr<Services::DevTools::Sequence>& sequence,
                                       int numberOfRepeat, Services::DevTools::Seconds initialDelay,
                                       Services::DevTools::Seconds repeateRate) {
    if (!sequence) throw Engine::ArgumentNullError("sequence");
    if (!State().instance) initPlexaThread(false);
    auto host = State().instance;
    if (!host) {
        // Not playing: there is nowhere to run it, and it stays idle.
        Engine::Log::Error("A sequence cannot start while the engine is not playing");
        return;
    }
    sequence->RunOn(*host, initialDelay, repeateRate, numberOfRepeat);
}

Engine::Ref<MainThreadExecutor> MainThreadExecutor::instance() { return State().instance; }

void MainThreadExecutor::ResetForTests() {
    auto& state = State();
    state.instance = nullptr;
    state.alreadyInstantiate = false;
    state.actionQueuesUpdateFunc.Clear();
    state.actionQueuesLateUpdateFunc.Clear();
    state.actionQueuesFixedUpdateFunc.Clear();
    state.actionQueuesAppFocusFunc.Clear();
}

void MainThreadExecutor::Awake() {
    // A placed executor makes the persistent one; it also drains the shared queues while it lives.
    if (!State().alreadyInstantiate) initPlexaThread(true);
}

void MainThreadExecutor::Update() {
    if (State().actionQueuesUpdateFunc.TakeInto(actionCopiedQueueUpdateFunc_)) RunBatch(actionCopiedQueueUpdateFunc_);
}

void MainThreadExecutor::LateUpdate() {
    if (State().actionQueuesLateUpdateFunc.TakeInto(actionCopiedQueueLateUpdateFunc_)) {
        RunBatch(actionCopiedQueueLateUpdateFunc_);
    }
}

void MainThreadExecutor::FixedUpdate() {
    if (State().actionQueuesFixedUpdateFunc.TakeInto(actionCopiedQueueFixedUpdateFunc_)) {
        RunBatch(actionCopiedQueueFixedUpdateFunc_);
    }
}

void MainThreadExecutor::OnApplicationFocus(bool hasFocus) {
    if (State().actionQueuesAppFocusFunc.TakeInto(actionCopiedQueueAppFocusFunc_)) {
        RunBatch(actionCopiedQueueAppFocusFunc_, hasFocus);
    }
}

void MainThreadExecutor::OnDisable() {
    auto& state = State();
    if (state.instance == this) state.instance = nullptr;
}

} // namespace Vorbex::Tools::Plexa
