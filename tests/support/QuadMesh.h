#pragma once

#include "engine/mesh/Mesh.h"

#include <memory>

namespace TestSupport {

// A quad of two triangles in the plane z = 0, facing -z, with texture coordinates x, y.
inline std::shared_ptr<Engine::Mesh> UnitQuad() {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    mesh->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

} // namespace TestSupport
