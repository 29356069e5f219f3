#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A sphere around `center` (local space); its radius is scaled by the largest of the object's scale factors.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    Vector3 Center() const { return center_; }
    void SetCenter(const Vector3& center);

    void Place(const Vector3& position, const Quaternion& rotation, const Vector3& scale,
               Detail::WorldShape& shape) const override;

private:
    float radius_ = 0.5f;
    Vector3 center_{0.0f, 0.0f, 0.0f};
};

} // namespace Engine
