#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Tirvane {

// For the stations' scene builders: a new object under `parent` at a local position.
inline Engine::Ref<Engine::GameObject> SceneChild(Engine::GameObject& parent, const std::string& name,
                                                  const Engine::Vector3& local_position = {0.0f, 0.0f, 0.0f}) {
    auto child = Engine::GameObject::Create(name);
    child->GetTransform()->SetParent(parent.GetTransform(), false);
    child->GetTransform()->SetLocalPosition(local_position);
    return child;
}

} // namespace Tirvane
