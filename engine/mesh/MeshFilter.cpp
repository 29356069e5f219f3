/*
 * Replaces the shared mesh with a private copy at the first Mesh() call after SetSharedMesh;
 * ownsMesh_ records this, so later calls return the same copy.
 */
#include "engine/mesh/MeshFilter.h"

namespace Engine {

void MeshFilter::SetSharedMesh(std::shared_ptr<Engine::Mesh> mesh) {
    mesh_ = std::move(mesh);
    ownsMesh_ = false;
}

const std::shared_ptr<Engine::Mesh>& MeshFilter::Mesh() {
    if (!ownsMesh_) {
        auto own = mesh_ ? std::make_shared<Engine::Mesh>(*mesh_) : std::make_shared<Engine::Mesh>();
        if (mesh_) own->SetName(mesh_->Name() + " Instance");
        mesh_ = std::move(own);
        ownsMesh_ = true;
    }
    return mesh_;
}

} // namespace Engine
