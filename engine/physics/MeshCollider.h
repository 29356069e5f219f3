#pragma once

#include "engine/mesh/Mesh.h"
#include "engine/physics/Collider.h"

#include <memory>

namespace Engine {

namespace Detail {
struct MeshShape;
}

// A collider of a mesh's triangles (front faces only) or, when convex, of their convex hull. It reads the mesh
// when the mesh is assigned: later changes to the mesh reach it only when the mesh is assigned again. Trigger
// contacts treat it as its mesh's bounding box.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider&) = default;

    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    bool Convex() const { return convex_; }
    void SetConvex(bool convex);

    void Place(const Vector3& position, const Quaternion& rotation, const Vector3& scale,
               Detail::WorldShape& shape) const override;
    // What the mesh was when assigned (engine use); null without a mesh.
    const Detail::MeshShape* Shape() const { return shape_.get(); }

private:
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<const Detail::MeshShape> shape_;
    bool convex_ = false;
};

} // namespace Engine
