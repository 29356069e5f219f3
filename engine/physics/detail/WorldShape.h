#pragma once

#include "engine/scene/MathTypes.h"

namespace Engine::Detail {

// A collider as placed in the world. Boxes (and mesh colliders, for contacts) are oriented boxes; spheres a
// centre and a radius; mesh colliders keep their object's placement for casting into the mesh's own space.
struct WorldShape {
    enum class Kind { Box, Sphere, Mesh };
    Kind kind = Kind::Box;
    Vector3 center{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 halfExtents{0.0f};
    float radius = 0.0f;
    Vector3 position{0.0f};
    Vector3 scale{1.0f};
    Vector3 aabbMin{0.0f};
    Vector3 aabbMax{0.0f};
};

// Fills the box fields and the world box of an oriented box.
void PlaceBox(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents, WorldShape& shape);

} // namespace Engine::Detail
