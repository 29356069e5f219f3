/*
 * Runs coroutines as tasks, where each task holds a stack of nested routines and resumes the
 * innermost. Suspending records a wait in the task; RunDueRoutines later tests time, frame and
 * polled waits, and RunEndOfFrameRoutines serves a separate list. Run drives the resumptions and
 * carries a nested routine's exception to its parent through `pending`. Finalize is the common
 * exit for tasks that end, are stopped or are dropped, and it unlinks the raw pointers held by
 * host and world.
 */
#include "engine/scene/Routine.h"

#include "engine/log/Log.h"
#include "engine/scene/detail/RoutineTask.h"
#include "engine/scene/detail/World.h"

#include <algorithm>

namespace Engine {
namespace Detail {
namespace {

// Time compared against a wait's end: sums of frame deltas carry rounding noise far below this.
constexpr double kTimeEpsilon = 1e-9;

RoutineTask& TaskOf(RoutinePromise& promise) { return *promise.state->task; }

void Begin(RoutineTask& task, WaitKind kind) {
    task.wait = kind;
    task.waitFrame = TheWorld().clock.frameCount;
}

void Finalize(RoutineTask& task) {
    if (task.finished) return;
    // Set before any frame is released, so a destructor that stops this same task again has no
    // further effect.
    task.finished = true;
    task.stopRequested = false;
    task.ready = nullptr;
    World& world = TheWorld();
    if (task.host) SceneAccess::RemoveTask(*task.host, &task);
    std::erase(world.endOfFrame, &task);
    // Innermost frame first, as unwinding would; the destructors of locals may call back into the engine.
    std::vector<std::shared_ptr<RoutineState>> stack = std::move(task.stack);
    task.stack.clear();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        (*it)->status = RoutineStatus::Done;
        (*it)->task = nullptr;
        (*it)->ReleaseFrame();
    }
}

// Resumes the task's innermost routine and keeps going while it hands over to a nested routine or ends into its
// parent: one loop, so chains of nested routines never deepen the stack.
void Run(RoutineTask& task) {
    // Resuming a coroutine that is already running is undefined, so code in a routine that leads
    // back to its own task stops here.
    if (task.running || task.finished) return;
    task.running = true;
    while (!task.stopRequested && !task.stack.empty()) {
        // Only this loop pops the stack, so the innermost state outlives its resumption.
        RoutineState* top = task.stack.back().get();
        task.wait = WaitKind::None;
        // The poll may capture an awaiter inside the suspended frame, so it goes before that frame
        // moves on.
        if (task.ready) task.ready = nullptr;
        top->handle.resume();
        if (top->handle.done()) {
            std::exception_ptr error = top->error;
            top->status = RoutineStatus::Done;
            top->task = nullptr;
            top->ReleaseFrame();
            task.stack.pop_back();
            if (task.stack.empty()) {
                if (error) Log::Exception(error);
                break;
            }
            // With A awaiting B the stack is [A, B]; once B ends, A resumes in the same pass and
            // B's error waits here for RethrowPending. A null error clears the field.
            task.pending = error;
            continue;
        }
        if (task.wait != WaitKind::Nested) break;
    }
    task.running = false;
    if (task.stack.empty() || task.stopRequested) Finalize(task);
}

bool IsDue(RoutineTask& task, const Clock& clock) {
    // A wait begun in frame 10 is due in frame 11 at the earliest, even for zero seconds.
    if (clock.frameCount <= task.waitFrame) return false;
    switch (task.wait) {
    case WaitKind::NextFrame: return true;
    case WaitKind::ScaledTime: return clock.time + kTimeEpsilon >= task.until;
    case WaitKind::RealTime: return clock.realtime + kTimeEpsilon >= task.until;
    case WaitKind::Polled:
        try {
            return task.ready();
        } catch (...) {
            // A failing poll counts as due, so the waiting routine is resumed and can receive the
            // error.
            task.pending = std::current_exception();
            return true;
        }
    default: return false;
    }
}

} // namespace

RoutineState::~RoutineState() { ReleaseFrame(); }

void RoutineState::ReleaseFrame() {
    if (!handle) return;
    // The handle is emptied before destroy, because a local's destructor may lead back here and
    // the frame must be destroyed only once.
    RoutineHandle frame = handle;
    handle = {};
    frame.destroy();
}

void WaitNextFrame(RoutinePromise& promise) { Begin(TaskOf(promise), WaitKind::NextFrame); }

void WaitScaledSeconds(RoutinePromise& promise, double seconds) {
    RoutineTask& task = TaskOf(promise);
    Begin(task, WaitKind::ScaledTime);
    task.until = TheWorld().clock.time + seconds;
}

void WaitRealSeconds(RoutinePromise& promise, double seconds) {
    RoutineTask& task = TaskOf(promise);
    Begin(task, WaitKind::RealTime);
    task.until = TheWorld().clock.realtime + seconds;
}

void WaitEndOfFrame(RoutinePromise& promise) {
    RoutineTask& task = TaskOf(promise);
    Begin(task, WaitKind::EndOfFrame);
    TheWorld().endOfFrame.push_back(&task);
}

void WaitPolled(RoutinePromise& promise, std::function<bool()> ready) {
    RoutineTask& task = TaskOf(promise);
    Begin(task, WaitKind::Polled);
    task.ready = std::move(ready);
}

// No frame has to pass, so Begin is not called: Run's loop picks the child off the top of the
// stack right away. The child must not have started yet, which NestedAwaiter checks.
void WaitNested(RoutinePromise& promise, std::shared_ptr<RoutineState> child) {
    RoutineTask& task = TaskOf(promise);
    task.wait = WaitKind::Nested;
    child->status = RoutineStatus::Running;
    child->task = &task;
    task.stack.push_back(std::move(child));
}

void RethrowPending(RoutinePromise& promise) {
    RoutineTask* task = promise.state ? promise.state->task : nullptr;
    if (task && task->pending) std::rethrow_exception(std::exchange(task->pending, nullptr));
}

bool IsTaskFinished(const std::weak_ptr<RoutineTask>& task) {
    auto alive = task.lock();
    return !alive || alive->finished;
}

void PolledAwaiter::await_suspend(RoutineHandle handle) {
    promise_ = &handle.promise();
    WaitPolled(*promise_, [this] { return ready_(); });
}

void NestedAwaiter::await_suspend(RoutineHandle handle) {
    promise_ = &handle.promise();
    // A fresh child starts in the same pass. A finished one takes the other branch, so the parent
    // goes on in the next frame at the earliest.
    if (child_->status == RoutineStatus::NotStarted) {
        WaitNested(*promise_, child_);
    } else {
        // Running in another task (or itself): wait for its end there.
        WaitPolled(*promise_, [this] { return child_->status == RoutineStatus::Done; });
    }
}

std::shared_ptr<RoutineTask> StartTask(Behaviour& host, std::shared_ptr<RoutineState> state) {
    auto task = std::make_shared<RoutineTask>();
    task->host = &host;
    state->status = RoutineStatus::Running;
    state->task = task.get();
    task->stack.push_back(std::move(state));
    TheWorld().tasks.push_back(task);
    SceneAccess::Tasks(host).push_back(task.get());
    Run(*task);
    return task;
}

void StopTask(RoutineTask& task) {
    if (task.finished) return;
    // A running coroutine's frame cannot be destroyed, so the stop is noted and Run finalizes the
    // task at its next suspension.
    if (task.running) {
        task.stopRequested = true;
        return;
    }
    Finalize(task);
}

void RunDueRoutines() {
    World& world = TheWorld();
    const Clock& clock = world.clock;
    // Routines started meanwhile already ran up to their first wait.
    const std::size_t count = world.tasks.size();
    // An index is used because a resumed routine may start tasks, and push_back can reallocate the
    // vector and invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *world.tasks[i];
        if (task.finished || task.running) continue;
        if (IsDue(task, clock)) Run(task);
    }
    std::erase_if(world.tasks, [](const auto& task) { return task->finished; });
}

void RunEndOfFrameRoutines() {
    World& world = TheWorld();
    // Waits begun while these run are for the next frame's end.
    std::vector<RoutineTask*> waiting = std::move(world.endOfFrame);
    world.endOfFrame.clear();
    for (RoutineTask* task : waiting) {
        // An earlier routine may have stopped a later one in this list, and Finalize cannot erase
        // it from the local copy.
        if (!task->finished && !task->running && task->wait == WaitKind::EndOfFrame) Run(*task);
    }
}

void DropAllRoutines(std::vector<std::shared_ptr<RoutineTask>>& tasks) {
    for (auto& task : tasks) {
        // Done here because Finalize skips this step once the host is null.
        if (task->host) SceneAccess::RemoveTask(*task->host, task.get());
        task->host = nullptr;
        task->running = false;
        Finalize(*task);
    }
    tasks.clear();
}

} // namespace Detail

void NextFrame::await_suspend(Detail::RoutineHandle handle) {
    promise_ = &handle.promise();
    Detail::WaitNextFrame(*promise_);
}

void WaitForEndOfFrame::await_suspend(Detail::RoutineHandle handle) {
    promise_ = &handle.promise();
    Detail::WaitEndOfFrame(*promise_);
}

// The time counts from the await, not from when the object was built: 0.5 seconds awaited at time
// 3 ends at 3.5.
void WaitForSeconds::await_suspend(Detail::RoutineHandle handle) {
    promise_ = &handle.promise();
    Detail::WaitScaledSeconds(*promise_, seconds_);
}

void WaitForSecondsRealtime::await_suspend(Detail::RoutineHandle handle) {
    promise_ = &handle.promise();
    Detail::WaitRealSeconds(*promise_, seconds_);
}

} // namespace Engine
