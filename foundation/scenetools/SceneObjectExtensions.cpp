/*
 * Small queries and changes on scene objects that need no state of their own. Those taking a
 * reference check IsDestroyed first, so a missing or destroyed object gives a quiet answer.
 */
#include "foundation/scenetools/SceneObjectExtensions.h"

#include "engine/scene/HideFlags.h"
#include "engine/scene/Transform.h"

namespace Vorbex::Tools::Extensions {

std::vector<Engine::Ref<Engine::GameObject>> SceneObjectExtensions::GetChildren(const Engine::GameObject& go) {
    const Engine::Transform* t = go.GetTransform();
    std::vector<Engine::Ref<Engine::GameObject>> children;
    children.reserve(t->ChildCount());
    for (std::size_t i = 0; i < t->ChildCount(); ++i) children.emplace_back(t->GetChild(i)->GetGameObject());
    return children;
}

void SceneObjectExtensions::SetActiveIfNeeded(const Engine::Ref<Engine::GameObject>& go, bool active) {
    // This must come before the flag is read, which goes through the reference.
    if (IsDestroyed(go)) return;
    // ActiveSelf is the object's own flag, so an inactive parent plays no part in the comparison.
    if (go->ActiveSelf() != active) go->SetActive(active);
}

bool SceneObjectExtensions::IsSceneObject(const Engine::Ref<Engine::Object>& go) {
    if (IsDestroyed(go)) return false;
    const Engine::HideFlags flags = go->GetHideFlags();
    return flags != Engine::HideFlags::NotEditable && flags != Engine::HideFlags::HideAndDontSave;
}

Engine::Ref<Engine::RectTransform> SceneObjectExtensions::GetRectTransform(const Engine::GameObject& go) {
    return go.GetComponent<Engine::RectTransform>();
}

} // namespace Vorbex::Tools::Extensions
