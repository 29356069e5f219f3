#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "foundation/sequence/Seconds.h"

#include <functional>
#include <memory>
#include <vector>

namespace Vorbex::Services::DevTools {
class Sequence;
}

namespace Vorbex::Tools::Plexa {

// Where work is handed to the main thread: four process-wide queues (per frame, late per frame, fixed step,
// focus change), drained by the executor's callbacks, and the host of every sequence's routine. The executor is
// a persistent scene object "MainThreadExecuter", created on first use.
//
// Thread rule: the four Execute* queueing operations are the only ones other threads may call, and only once the
// executor exists. Everything else is main thread.
class MainThreadExecutor : public Engine::Behaviour {
public:
    using Action = std::function<void()>;
    using FocusAction = std::function<void(bool)>;

    // Creates the executor if there is none (hidden and not saved unless `visible`). Nothing happens while the
    // engine is not playing.
    static void initPlexaThread(bool visible);

    // Appends to the queue drained at the executor's next Update / LateUpdate / FixedUpdate / focus change.
    // An empty action throws Engine::ArgumentNullError("action") and queues nothing.
    static void ExecuteInUpdate(Action action);
    static void ExecuteInLateUpdate(Action action);
    static void ExecuteInFixedUpdate(Action action);
    static void ExecuteOnApplicationFocus(FocusAction action);

    // Starts the routine on the executor at its next Update (creating the executor first when there is none).
    static void ExecuteCoroutine(Engine::Routine routine);

    // Starts the sequence's routine on the executor at once, in the caller's frame (creating a hidden executor
    // first when there is none). Main thread.
    static void StartSequence(const std::shared_ptr<Services::DevTools::Sequence>& sequence, int numberOfRepeat,
                              Services::DevTools::Seconds initialDelay, Services::DevTools::Seconds repeateRate);

    // The current executor, or null.
    static Engine::Ref<MainThreadExecutor> instance();

    // Empties the queues and forgets the executor (the frame loop's own reset destroys its object).
    static void ResetForTests();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDisable() override;

private:
    // The batch each step runs; kept per component and reused, so an idle or steady step allocates nothing.
    std::vector<Action> actionCopiedQueueUpdateFunc_;
    std::vector<Action> actionCopiedQueueLateUpdateFunc_;
    std::vector<Action> actionCopiedQueueFixedUpdateFunc_;
    std::vector<FocusAction> actionCopiedQueueAppFocusFunc_;
};

} // namespace Vorbex::Tools::Plexa
