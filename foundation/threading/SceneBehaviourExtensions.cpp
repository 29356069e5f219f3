/*
 * Runs callbacks later on behalf of a scene behaviour, and wraps a few object lookups. The two
 * public starters build a private routine and hand it to the behaviour's own StartCoroutine,
 * moving the callbacks into the routine so that they outlive the call. IsDestroyed is the shared
 * liveness test of the waiting routine.
 */
#include "foundation/threading/SceneBehaviourExtensions.h"

#include "engine/scene/Object.h"

#include <utility>

namespace Dovix::Tools::Extensions {

bool SceneBehaviourExtensions::IsDestroyed(const Engine::Ref<Engine::Component>& component) {
    Engine::Component* alive = component.Get();
    // Settled first, because the object can only be asked of a component that still exists.
    if (!alive) return true;
    Engine::GameObject* object = alive->GetGameObject();
    return !object || object->IsDestroyed();
}

Engine::Coroutine SceneBehaviourExtensions::ExecuteWithDelay(Engine::Behaviour& component, float delay,
                                                             std::function<void()> action, bool usesRealTime) {
    return component.StartCoroutine(DelayRoutine(delay, std::move(action), usesRealTime));
}

Engine::Coroutine SceneBehaviourExtensions::Wait(Engine::Behaviour& component, std::function<bool()> f,
                                                 std::function<void()> a) {
    return component.StartCoroutine(
        WaitRoutine(Engine::Ref<Engine::Component>(&component), std::move(f), std::move(a)));
}

void SceneBehaviourExtensions::ForceDestroy(Engine::Component& /*component*/,
                                            const Engine::Ref<Engine::GameObject>& go) {
    Engine::Object::Destroy(go);
}

Engine::Ref<Engine::RectTransform> SceneBehaviourExtensions::GetRectTransform(const Engine::Component& component) {
    return component.GetComponent<Engine::RectTransform>();
}

Engine::Routine SceneBehaviourExtensions::DelayRoutine(float delay, std::function<void()> action, bool usesRealTime) {
    if (delay > 0) {
        if (usesRealTime) {
            co_await Engine::WaitForSecondsRealtime(delay);
        } else {
            co_await Engine::WaitForSeconds(delay);
        }
    }
    if (action) action();
}

Engine::Routine SceneBehaviourExtensions::WaitRoutine(Engine::Ref<Engine::Component> component,
                                                      std::function<bool()> f, std::function<void()> a) {
    // The captured references point at this routine's own parameters, which live in its frame
    // across suspensions. The destroyed test ends a wait whose f never turns true.
    co_await Engine::WaitUntil([&f, &component] { return f() || IsDestroyed(component); });
    // Destruction ends the wait too, so the test is repeated before the callback may run.
    if (!IsDestroyed(component) && a) a();
}

} // namespace Dovix::Tools::Extensions
