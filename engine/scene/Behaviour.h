#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Collider;
class RenderTexture;

// The base of components with the engine's callbacks and routines. Override what the type needs; the frame loop
// calls Update, LateUpdate, FixedUpdate and the application callbacks only on types that override them, so an
// idle behaviour costs nothing. The callbacks are public so the engine can tell them apart; nothing else should
// call them.
//
// Order: Awake once, when the object is first active in an awake scene (also for a disabled behaviour); then
// OnEnable whenever it becomes enabled and active in the hierarchy; Start once, at the next frame's start step,
// before its first FixedUpdate or Update; OnDisable when it stops being enabled and active (its routines stop
// first); OnDestroy when it is destroyed, if it was ever awake. An exception leaving a callback is logged and the
// engine goes on.
class Behaviour : public Component {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, active in the hierarchy, and OnEnable has run.
    bool IsActiveAndEnabled() const { return enabledState_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Trigger contacts of a collider on this behaviour's object, after a physics step: `other` is the collider
    // met. Delivered to the object's behaviours whether enabled or not, as long as the object is active.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // A screen effect: on an enabled camera's object, once a frame after LateUpdate, with the image the camera
    // rendered (or the previous effect drew) as `source`; it draws the result into `destination`, both headless
    // targets of the screen's size.
    virtual void OnRenderImage(const std::shared_ptr<RenderTexture>& /*source*/,
                               const std::shared_ptr<RenderTexture>& /*destination*/) {}

    // Runs the routine up to its first wait and keeps it running on this behaviour. Refused (logged, an empty
    // handle returned) when this behaviour is disabled, its object inactive, it is being destroyed, or the routine
    // has already been started.
    Coroutine StartCoroutine(Routine routine);
    // Stops where it is; a routine that is running right now (it stopped itself) stops at its next wait.
    void StopCoroutine(const Coroutine& coroutine);
    void StopCoroutine(const Routine& routine);
    void StopAllCoroutines();

protected:
    Behaviour() = default;
    // A copy keeps the enabled flag; it is not awake, not started and runs no routines.
    Behaviour(const Behaviour& other) : Component(other), callbacks_(other.callbacks_), enabled_(other.enabled_) {}

private:
    friend struct Detail::SceneAccess;
    friend std::uint32_t Detail::CallbacksOf(const Behaviour& behaviour);
    friend bool Detail::IsDestroying(const Behaviour& behaviour);

    // Kept small: the frame loop walks behaviours one after another.
    std::uint32_t callbacks_ = Detail::kAllCallbacks;
    // Places in the frame loop's lists: start, update, late update, fixed update.
    std::uint32_t listSlots_[4] = {kNoSlot, kNoSlot, kNoSlot, kNoSlot};
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledState_ = false; // OnEnable ran and OnDisable has not since
    bool destroying_ = false;
    // Made on the first routine.
    std::unique_ptr<std::vector<Detail::RoutineTask*>> routines_;

    static constexpr std::uint32_t kNoSlot = 0xffffffffu;
};

} // namespace Engine
