#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A box of `size` around `center`, both in the object's local space.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    Vector3 Size() const { return size_; }
    void SetSize(const Vector3& size);
    Vector3 Center() const { return center_; }
    void SetCenter(const Vector3& center);

    void Place(const Vector3& position, const Quaternion& rotation, const Vector3& scale,
               Detail::WorldShape& shape) const override;

private:
    Vector3 size_{1.0f, 1.0f, 1.0f};
    Vector3 center_{0.0f, 0.0f, 0.0f};
};

} // namespace Engine
