#pragma once

#include "engine/mesh/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {

// Holds the mesh an object shows. Mesh() makes the object's own copy at its first use and keeps working on it,
// so changing it leaves every other holder of the shared mesh alone; an instantiated copy of the object shares
// that mesh until it asks for its own.
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter& other) : Component(other), mesh_(other.mesh_) {}

    const std::shared_ptr<Engine::Mesh>& SharedMesh() const { return mesh_; }
    // The object no longer owns a copy: the next Mesh() copies this one.
    void SetSharedMesh(std::shared_ptr<Engine::Mesh> mesh);
    // This object's own copy (an empty mesh when none is shared).
    const std::shared_ptr<Engine::Mesh>& Mesh();

private:
    std::shared_ptr<Engine::Mesh> mesh_;
    bool ownsMesh_ = false;
};

} // namespace Engine
