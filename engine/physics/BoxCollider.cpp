/*
 * Passes size and centre changes on to the physics world and turns the local box into a world box
 * on request.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/detail/WorldShape.h"

namespace Engine {

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    MarkChanged();
}

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    MarkChanged();
}

void BoxCollider::Place(const Vector3& position, const Quaternion& rotation, const Vector3& scale,
                        Detail::WorldShape& shape) const {
    shape.kind = Detail::WorldShape::Kind::Box;
    // The offset is scaled before it is rotated. Size 2 at scale -3 gives half extent 3.
    Detail::PlaceBox(position + rotation * (center_ * scale), rotation, glm::abs(size_ * scale) * 0.5f, shape);
}

} // namespace Engine
