#pragma once

#include "engine/promise/Promise.h"
#include "engine/scene/AsyncOperation.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// Main-thread routines: C++20 coroutines of type Engine::Routine, started on a behaviour with StartCoroutine.
//
//   Engine::Routine Blink(Engine::Ref<Lamp> lamp) {
//       for (;;) {
//           lamp->Toggle();
//           co_await Engine::WaitForSeconds(0.5f);
//       }
//   }
//   behaviour->StartCoroutine(Blink(lamp));
//
// A routine runs synchronously inside StartCoroutine up to its first wait, then the frame loop resumes it: in the
// routine step of a later frame (every wait begun in frame N is first looked at in frame N+1), or at the end of
// the frame for WaitForEndOfFrame. It stops where it is (its frames and locals destroyed) when its host is
// disabled or destroyed, or on StopCoroutine. An exception that leaves a routine is logged and ends it; inside a
// nested routine it reaches the awaiting routine first.
//
// Awaitable in a routine: NextFrame (WaitForNextFrame), WaitForSeconds (scaled time; never ends at time scale 0),
// WaitForSecondsRealtime, WaitUntil / WaitWhile (checked at once, then once a frame), WaitForEndOfFrame, another
// Routine (run nested to its end; one already finished passes at once; one running elsewhere is waited for),
// a Coroutine handle (until it ends), std::shared_ptr<AsyncOperation>, Promise<T> (gives the value or throws the
// rejection; looked at by the frame loop, never resumed from inside the promise's callbacks), and anything
// implementing IYieldInstruction (by reference or shared_ptr), polled once a frame.
//
// A capturing lambda must not be a routine: its captures die with the lambda. Pass state as parameters.

namespace Engine {

class Behaviour;
class Routine;
class Coroutine;

// A custom wait, polled once a frame until KeepWaiting() returns false.
class IYieldInstruction {
public:
    virtual ~IYieldInstruction() = default;
    virtual bool KeepWaiting() = 0;
};

namespace Detail {

class RoutinePromise;
using RoutineHandle = std::coroutine_handle<RoutinePromise>;
struct RoutineTask;

enum class RoutineStatus : std::uint8_t { NotStarted, Running, Done };

// One coroutine frame and what became of it. Shared by the Routine values naming it and the task running it.
struct RoutineState {
    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState();
    void ReleaseFrame();

    RoutineHandle handle;
    RoutineStatus status = RoutineStatus::NotStarted;
    std::exception_ptr error;
    RoutineTask* task = nullptr;
};

// How awaiters hand their wait to the scheduler.
void WaitNextFrame(RoutinePromise& promise);
void WaitScaledSeconds(RoutinePromise& promise, double seconds);
void WaitRealSeconds(RoutinePromise& promise, double seconds);
void WaitEndOfFrame(RoutinePromise& promise);
void WaitPolled(RoutinePromise& promise, std::function<bool()> ready);
void WaitNested(RoutinePromise& promise, std::shared_ptr<RoutineState> child);
// Throws what the scheduler handed to the resumed routine: a failed nested routine or condition.
void RethrowPending(RoutinePromise& promise);
bool IsTaskFinished(const std::weak_ptr<RoutineTask>& task);

// What every awaiter of ours derives from; await_transform lets only these (and the types below) through.
class AwaiterBase {
protected:
    void ResumeChecked() const {
        if (promise_) RethrowPending(*promise_);
    }
    RoutinePromise* promise_ = nullptr;
};

// A wait polled once a frame (after being checked at once).
class PolledAwaiter : public AwaiterBase {
public:
    explicit PolledAwaiter(std::function<bool()> ready) : ready_(std::move(ready)) {}
    bool await_ready() { return ready_(); }
    void await_suspend(RoutineHandle handle);
    void await_resume() const { ResumeChecked(); }

private:
    std::function<bool()> ready_;
};

class NestedAwaiter : public AwaiterBase {
public:
    explicit NestedAwaiter(std::shared_ptr<RoutineState> child) : child_(std::move(child)) {}
    bool await_ready() const noexcept { return !child_ || child_->status == RoutineStatus::Done; }
    void await_suspend(RoutineHandle handle);
    void await_resume() const { ResumeChecked(); }

private:
    std::shared_ptr<RoutineState> child_;
};

template <class T>
class PromiseAwaiter : public AwaiterBase {
public:
    explicit PromiseAwaiter(Promise<T> source) : source_(std::move(source)) {}
    bool await_ready() const { return !source_.IsPending(); }
    void await_suspend(RoutineHandle handle);
    T await_resume() const {
        ResumeChecked();
        if (source_.IsRejected()) std::rethrow_exception(source_.Error());
        if constexpr (!std::is_void_v<T>) return source_.Value();
    }

private:
    Promise<T> source_;
};

template <class T>
inline constexpr bool IsOurAwaiter = std::is_base_of_v<AwaiterBase, std::remove_cvref_t<T>>;

class RoutinePromise {
public:
    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { state->error = std::current_exception(); }

    template <class A>
        requires IsOurAwaiter<A>
    A&& await_transform(A&& awaiter) noexcept {
        return std::forward<A>(awaiter);
    }
    NestedAwaiter await_transform(const Routine& routine);
    PolledAwaiter await_transform(const Coroutine& coroutine);
    PolledAwaiter await_transform(std::shared_ptr<AsyncOperation> operation);
    template <class T>
    PromiseAwaiter<T> await_transform(Promise<T> promise) {
        return PromiseAwaiter<T>(std::move(promise));
    }
    template <class Y>
        requires std::is_base_of_v<IYieldInstruction, std::remove_cvref_t<Y>>
    PolledAwaiter await_transform(Y&& instruction) {
        IYieldInstruction* waited = &instruction;
        return PolledAwaiter([waited] { return !waited->KeepWaiting(); });
    }
    template <class Y>
        requires std::is_base_of_v<IYieldInstruction, Y>
    PolledAwaiter await_transform(std::shared_ptr<Y> instruction) {
        return PolledAwaiter([instruction] { return !instruction || !instruction->KeepWaiting(); });
    }

    RoutineState* state = nullptr;
};

} // namespace Detail

// A routine: the value a routine function returns. Copies name the same routine. Not started until given to
// Behaviour::StartCoroutine (or awaited inside a running routine); a routine that is never started is destroyed
// with its last copy.
class [[nodiscard]] Routine {
public:
    using promise_type = Detail::RoutinePromise;

    Routine() = default;
    bool IsValid() const { return state_ != nullptr; }
    bool IsStarted() const { return state_ && state_->status != Detail::RoutineStatus::NotStarted; }
    // Ran to its end, failed, or was stopped.
    bool IsDone() const { return state_ && state_->status == Detail::RoutineStatus::Done; }
    bool operator==(const Routine& other) const { return state_ == other.state_; }

private:
    friend class Detail::RoutinePromise;
    friend class Behaviour;
    explicit Routine(std::shared_ptr<Detail::RoutineState> state) : state_(std::move(state)) {}
    std::shared_ptr<Detail::RoutineState> state_;
};

// A started routine, as StartCoroutine returns it: for StopCoroutine, or to co_await its end.
class Coroutine {
public:
    Coroutine() = default;
    // Started, and has neither ended nor been stopped.
    bool IsRunning() const { return !Detail::IsTaskFinished(task_); }

private:
    friend class Behaviour;
    friend class Detail::RoutinePromise;
    explicit Coroutine(std::weak_ptr<Detail::RoutineTask> task) : task_(std::move(task)) {}
    std::weak_ptr<Detail::RoutineTask> task_;
};

// co_await NextFrame{}: resumes in the next frame.
struct NextFrame : Detail::AwaiterBase {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Detail::RoutineHandle handle);
    void await_resume() const { ResumeChecked(); }
};
using WaitForNextFrame = NextFrame;

// Resumes at the end of the current frame (after LateUpdate); begun between frames or during the end of a frame,
// at the end of the next one.
struct WaitForEndOfFrame : Detail::AwaiterBase {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Detail::RoutineHandle handle);
    void await_resume() const { ResumeChecked(); }
};

// Resumes in the first later frame at which `seconds` of scaled time have passed.
class WaitForSeconds : public Detail::AwaiterBase {
public:
    explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Detail::RoutineHandle handle);
    void await_resume() const { ResumeChecked(); }

private:
    float seconds_;
};

// Resumes in the first later frame at which `seconds` of real time have passed.
class WaitForSecondsRealtime : public Detail::AwaiterBase {
public:
    explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Detail::RoutineHandle handle);
    void await_resume() const { ResumeChecked(); }

private:
    float seconds_;
};

// Goes on as soon as the condition is true: checked at once, then once a frame. A condition that throws throws
// inside the routine.
class WaitUntil : public Detail::PolledAwaiter {
public:
    explicit WaitUntil(std::function<bool()> condition) : PolledAwaiter(std::move(condition)) {}
};

// Goes on as soon as the condition is false: checked at once, then once a frame.
class WaitWhile : public Detail::PolledAwaiter {
public:
    explicit WaitWhile(std::function<bool()> condition)
        : PolledAwaiter([condition = std::move(condition)] { return !condition(); }) {}
};

namespace Detail {

inline Routine RoutinePromise::get_return_object() {
    auto routineState = std::make_shared<RoutineState>();
    routineState->handle = RoutineHandle::from_promise(*this);
    state = routineState.get();
    return Routine(std::move(routineState));
}

inline NestedAwaiter RoutinePromise::await_transform(const Routine& routine) { return NestedAwaiter(routine.state_); }

inline PolledAwaiter RoutinePromise::await_transform(const Coroutine& coroutine) {
    return PolledAwaiter([task = coroutine.task_] { return IsTaskFinished(task); });
}

inline PolledAwaiter RoutinePromise::await_transform(std::shared_ptr<AsyncOperation> operation) {
    return PolledAwaiter([operation = std::move(operation)] { return !operation || operation->IsDone(); });
}

template <class T>
void PromiseAwaiter<T>::await_suspend(RoutineHandle handle) {
    promise_ = &handle.promise();
    WaitPolled(*promise_, [this] { return !source_.IsPending(); });
}

} // namespace Detail

} // namespace Engine
