#pragma once

#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/mesh/Mesh.h"
#include "engine/scene/MathTypes.h"
#include "game/cutting/meshcutting/TempMesh.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace Tirvane::Cutting::MeshCutting {

// Where a plane meets a mesh's bounds, an edge and a triangle; holds the scratch of the triangle at hand.
class Intersections {
public:
    std::array<Engine::Vector3, 3> v{};
    std::array<Engine::Vector2, 3> u{};
    std::array<std::int32_t, 3> t{};
    std::array<bool, 3> positive{};
    Engine::Ray edgeRay;

    // Whether the plane touches the mesh's bounding box.
    bool BoundPlaneIntersect(const Engine::Mesh& mesh, const Engine::Plane& plane) const;
    // The point where the edge from `first` to `second` crosses the plane, and its texture coordinate. Throws
    // std::runtime_error when the plane does not lie ahead of `first` along the edge, or lies beyond `second`.
    std::pair<Engine::Vector3, Engine::Vector2> Intersect(const Engine::Plane& plane, const Engine::Vector3& first,
                                                          const Engine::Vector3& second, const Engine::Vector2& uv1,
                                                          const Engine::Vector2& uv2);
    // Gives the triangle at triangles[startIdx] to the half (or halves) it lies in; true, with the cut edge in
    // intersectVectors, when the plane splits it. (Inline: it runs for every triangle of a cut, most of them
    // whole.)
    bool TrianglePlaneIntersect(const std::vector<Engine::Vector3>& vertices,
                                const std::vector<Engine::Vector2>& uvs, const std::vector<std::int32_t>& triangles,
                                int startIdx, const Engine::Plane& plane, TempMesh& posMesh, TempMesh& negMesh,
                                std::array<Engine::Vector3, 2>& intersectVectors) {
        for (std::size_t k = 0; k < 3; ++k) t[k] = triangles[static_cast<std::size_t>(startIdx) + k];
        posMesh.ContainsKeys(triangles, startIdx, positive);
        if (positive[0] == positive[1] && positive[1] == positive[2]) {
            (positive[0] ? posMesh : negMesh).AddOgTriangle(t);
            return false;
        }
        SplitTriangle(vertices, uvs, plane, posMesh, negMesh, intersectVectors);
        return true;
    }

private:
    // TrianglePlaneIntersect for a triangle (t, positive) that the plane splits.
    void SplitTriangle(const std::vector<Engine::Vector3>& vertices, const std::vector<Engine::Vector2>& uvs,
                       const Engine::Plane& plane, TempMesh& posMesh, TempMesh& negMesh,
                       std::array<Engine::Vector3, 2>& intersectVectors);
};

} // namespace Tirvane::Cutting::MeshCutting
