/*
 * Keeps a MeshShape built from the assigned mesh and replaces it when the mesh or the convex flag
 * changes, calling MarkChanged after the new shape is in place.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/detail/MeshShape.h"
#include "engine/physics/detail/WorldShape.h"

namespace Engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    shape_ = mesh_ ? Detail::MeshShape::Build(*mesh_, convex_) : nullptr;
    MarkChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (convex == convex_) return;
    convex_ = convex;
    // Rebuilds from the data copied at assignment, so later edits to the mesh stay out.
    if (shape_) shape_ = shape_->WithConvex(convex_);
    MarkChanged();
}

void MeshCollider::Place(const Vector3& position, const Quaternion& rotation, const Vector3& scale,
                         Detail::WorldShape& shape) const {
    const Engine::Bounds bounds = shape_ ? shape_->bounds : Engine::Bounds();
    // A mirroring scale such as -2 would make the half extents negative, hence the absolute value.
    Detail::PlaceBox(position + rotation * (bounds.Center() * scale), rotation, glm::abs(bounds.Extents() * scale),
                     shape);
    shape.kind = Detail::WorldShape::Kind::Mesh;
    shape.position = position;
    shape.scale = scale;
}

} // namespace Engine
