/*
 * Switches a behaviour on and off and starts and stops the routines it hosts. Starting checks the
 * routine first, then the host, and gives an empty Coroutine on refusal; the scene and task
 * helpers do the actual work.
 */
#include "engine/scene/Behaviour.h"

#include "engine/log/Log.h"
#include "engine/scene/detail/RoutineTask.h"
#include "engine/scene/detail/World.h"

#include <algorithm>

namespace Engine {

namespace Detail {
std::uint32_t CallbacksOf(const Behaviour& behaviour) { return behaviour.callbacks_; }
bool IsDestroying(const Behaviour& behaviour) { return behaviour.destroying_ || behaviour.IsDestroyed(); }
} // namespace Detail

void Behaviour::SetEnabled(bool enabled) {
    // Setting the same value again does not reach the scene sync.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Detail::SceneAccess::SyncBehaviour(*this);
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (!routine.state_) return Coroutine();
    if (routine.state_->status != Detail::RoutineStatus::NotStarted) {
        Log::Error("A routine can be started only once.");
        return Coroutine();
    }
    if (!Detail::SceneAccess::CanHostRoutines(*this)) {
        Log::Warning("Routine not started: '" + Name() + "' is inactive, disabled or destroyed.");
        return Coroutine();
    }
    return Coroutine(Detail::StartTask(*this, routine.state_));
}

void Behaviour::StopCoroutine(const Coroutine& coroutine) {
    auto task = coroutine.task_.lock();
    // A coroutine hosted by another behaviour is left running, as is one whose task has already
    // gone.
    if (task && task->host == this) Detail::StopTask(*task);
}

void Behaviour::StopCoroutine(const Routine& routine) {
    if (!routine.state_ || !routines_) return;
    auto found = std::find_if(routines_->begin(), routines_->end(), [&](Detail::RoutineTask* task) {
        // Only the bottom of a task's stack is compared, so passing a routine that sits higher up
        // stops nothing.
        return !task->stack.empty() && task->stack.front() == routine.state_;
    });
    if (found != routines_->end()) Detail::StopTask(**found);
}

void Behaviour::StopAllCoroutines() { Detail::SceneAccess::StopRoutines(*this); }

} // namespace Engine
