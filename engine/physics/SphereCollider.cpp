/*
 * Turns a local sphere into a placed world sphere with its bounding box, and marks the collider
 * changed when its radius or centre is set.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/detail/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkChanged();
}

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    MarkChanged();
}

void SphereCollider::Place(const Vector3& position, const Quaternion& rotation, const Vector3& scale,
                           Detail::WorldShape& shape) const {
    shape.kind = Detail::WorldShape::Kind::Sphere;
    shape.center = position + rotation * (center_ * scale);
    shape.rotation = rotation;
    // Radius 0.5 under scale (1, -3, 2) becomes 1.5; the absolute values keep it positive on a
    // mirrored object.
    shape.radius = std::fabs(radius_) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    shape.halfExtents = Vector3(shape.radius);
    shape.aabbMin = shape.center - shape.halfExtents;
    shape.aabbMax = shape.center + shape.halfExtents;
}

} // namespace Engine
