#pragma once

#include "engine/math/Plane.h"
#include "engine/mesh/Mesh.h"
#include "engine/scene/MathTypes.h"
#include "game/cutting/meshcutting/Intersections.h"
#include "game/cutting/meshcutting/TempMesh.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Tirvane::Cutting::MeshCutting {

// Splits a triangle mesh by a plane into the halves on either side, each closed by a flat cap along the cut.
// Its halves and lists are reused from one cut to the next.
class MeshCutter {
public:
    explicit MeshCutter(int initialArraySize);

    TempMesh& PositiveMesh() { return positiveMesh_; }
    TempMesh& NegativeMesh() { return negativeMesh_; }
    const TempMesh& PositiveMesh() const { return positiveMesh_; }
    const TempMesh& NegativeMesh() const { return negativeMesh_; }

    std::vector<Engine::Vector3> addedPairs;
    std::vector<Engine::Vector3> ogVertices;
    std::vector<Engine::Vector3> ogNormals;
    std::vector<std::int32_t> ogTriangles;
    std::vector<Engine::Vector2> ogUvs;
    std::array<Engine::Vector3, 2> intersectPair{};
    std::array<Engine::Vector3, 3> tempTriangle{};
    Intersections intersect;
    // The turn, in degrees, above which a cut edge's end is a corner of the cap.
    float threshold = 1e-6f;

    // Splits `mesh` by `slice` (in the mesh's space) into PositiveMesh and NegativeMesh. False, leaving the halves
    // unusable, when the plane misses the mesh's bounds or leaves one side without vertices. Throws
    // std::runtime_error when the mesh is degenerate along the plane (see Intersections::Intersect, and vertices
    // on both sides without a triangle across), and std::invalid_argument when the mesh's normals or texture
    // coordinates do not match its vertices.
    bool SliceMesh(const Engine::Mesh& mesh, const Engine::Plane& slice);
    // The first vertex of the last mesh read.
    Engine::Vector3 GetFirstVertex() const;

    // Caps both halves along the cut edges `added` (two points per edge).
    void FillBoundaryFace(std::vector<Engine::Vector3>& added);
    // The corners of the chained edges, in order (the cutter's own list, valid until the next call).
    const std::vector<Engine::Vector3>& FindRealPolygon(const std::vector<Engine::Vector3>& pairs);
    // PositiveMesh gets face[t1], face[t2], face[t3]; NegativeMesh the same points facing the other way.
    void AddTriangle(const std::vector<Engine::Vector3>& face, int t1, int t2, int t3);
    // Caps both halves with a fan around the average of the cut points.
    void FillBoundaryGeneral(std::vector<Engine::Vector3>& added);

private:
    TempMesh positiveMesh_;
    TempMesh negativeMesh_;
    std::vector<Engine::Vector3> face_;
};

} // namespace Tirvane::Cutting::MeshCutting
