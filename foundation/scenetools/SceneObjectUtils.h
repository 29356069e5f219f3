#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Vorbex::Tools::Extensions {

class SceneObjectUtils {
public:
    // Whether the object (or the component's object) carries a T (derived types count).
    template <class T>
    static bool HasComponent(const Engine::GameObject& obj) {
        return obj.GetComponent<T>() != nullptr;
    }
    template <class T>
    static bool HasComponent(const Engine::Component& obj) {
        return obj.GetGameObject() && HasComponent<T>(*obj.GetGameObject());
    }
};

} // namespace Vorbex::Tools::Extensions
