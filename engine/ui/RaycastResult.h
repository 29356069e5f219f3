#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Ref.h"

namespace Engine {

// One widget under the pointer, nearest first.
struct RaycastResult {
    Ref<GameObject> gameObject;
    float distance = 0.0f;
    Vector2 screenPosition{0.0f, 0.0f};
};

} // namespace Engine
