#pragma once

#include "engine/scene/MathTypes.h"
#include "engine/scene/Ref.h"

#include <cstdint>

namespace Engine {

class Collider;

// Where a ray met a collider.
struct RaycastHit {
    Vector3 point{0.0f, 0.0f, 0.0f};
    // The surface's normal at the point, facing the ray.
    Vector3 normal{0.0f, 0.0f, 0.0f};
    float distance = 0.0f;
    Ref<Collider> collider;
    // On a mesh collider that is not convex: the texture coordinate (channel 0) interpolated at the point, and
    // the triangle's number; (0, 0) and -1 elsewhere.
    Vector2 textureCoord{0.0f, 0.0f};
    std::int32_t triangleIndex = -1;
};

} // namespace Engine
