#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace Vorbex::Tools::Extensions {

// Helpers over scene objects.
class SceneObjectExtensions {
public:
    // No object, or one that has been destroyed.
    static bool IsDestroyed(const Engine::Ref<Engine::Object>& go) { return go == nullptr; }
    // The direct children's objects, in child order.
    static std::vector<Engine::Ref<Engine::GameObject>> GetChildren(const Engine::GameObject& go);
    // Sets the object's own active flag when it differs; nothing for a destroyed object.
    static void SetActiveIfNeeded(const Engine::Ref<Engine::GameObject>& go, bool active);
    // An existing object whose hide flags are neither NotEditable nor HideAndDontSave.
    static bool IsSceneObject(const Engine::Ref<Engine::Object>& go);
    // The object's rectangle transform; null when it has none.
    static Engine::Ref<Engine::RectTransform> GetRectTransform(const Engine::GameObject& go);
};

} // namespace Vorbex::Tools::Extensions
