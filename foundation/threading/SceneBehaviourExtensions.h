#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/RectTransform.h"

#include <functional>

namespace Dovix::Tools::Extensions {

// A delayed call and a wait-until for any behaviour, as routines that die with it.
class SceneBehaviourExtensions {
public:
    // True when the component or its object is gone (absent or destroyed).
    static bool IsDestroyed(const Engine::Ref<Engine::Component>& component);

    // After `delay` seconds (real time when usesRealTime, else scaled), runs `action`; with a delay of 0 or less
    // the action runs at once, inside this call.
    static Engine::Coroutine ExecuteWithDelay(Engine::Behaviour& component, float delay, std::function<void()> action,
                                              bool usesRealTime = false);

    // Checks `f` at once, then once a frame; when it is true runs `a`, unless the component's object was
    // destroyed first.
    static Engine::Coroutine Wait(Engine::Behaviour& component, std::function<bool()> f, std::function<void()> a);

    // Destroys `go` at the end of the frame.
    static void ForceDestroy(Engine::Component& component, const Engine::Ref<Engine::GameObject>& go);

    // The user-interface rectangle of the component's object, or null when it has none.
    static Engine::Ref<Engine::RectTransform> GetRectTransform(const Engine::Component& component);

private:
    static Engine::Routine DelayRoutine(float delay, std::function<void()> action, bool usesRealTime);
    static Engine::Routine WaitRoutine(Engine::Ref<Engine::Component> component, std::function<bool()> f,
                                       std::function<void()> a);
};

} // namespace Dovix::Tools::Extensions
