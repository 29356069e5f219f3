#pragma once

#include "engine/mesh/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <utility>

namespace Engine {

// Draws a mesh deformed by bones (the bones are not simulated headless): the mesh it draws is its own field.
class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;

    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mesh_;
};

} // namespace Engine
