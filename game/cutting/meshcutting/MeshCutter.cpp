/*
 * Splits a mesh into two halves and closes the hole in each. SliceMesh copies the source lists and
 * sorts the vertices by side, and the triangle pass then relies on that sorting to tell whole
 * triangles from cut ones. Cut edges gather in addedPairs as start and end points;
 * FillBoundaryFace chains them, reduces them to corners and adds the same cap to both halves,
 * facing opposite ways. The next cut reuses these lists, so the halves must be taken before it.
 */
#include "game/cutting/meshcutting/MeshCutter.h"

#include "engine/math/MathFunctions.h"
#include "game/cutting/meshcutting/MeshUtils.h"

#include <cmath>
#include <stdexcept>

namespace Tirvane::Cutting::MeshCutting {

using Engine::Vector2;
using Engine::Vector3;
namespace Math = Engine::Math;

MeshCutter::MeshCutter(int initialArraySize)
    : positiveMesh_(initialArraySize), negativeMesh_(initialArraySize) {
    ReserveMeshLists(initialArraySize, ogVertices, ogNormals, ogUvs, ogTriangles);
    addedPairs.reserve(ogVertices.capacity());
    face_.reserve(ogVertices.capacity());
}

bool MeshCutter::SliceMesh(const Engine::Mesh& mesh, const Engine::Plane& slice) {
    // Copied ahead of the bounds test because callers ask GetFirstVertex which side an uncut mesh
    // lies on.
    ogVertices.assign(mesh.Vertices().begin(), mesh.Vertices().end());
    if (!intersect.BoundPlaneIntersect(mesh, slice)) return false;

    ogTriangles.assign(mesh.Triangles().begin(), mesh.Triangles().end());
    ogNormals.assign(mesh.Normals().begin(), mesh.Normals().end());
    ogUvs.assign(mesh.Uv().begin(), mesh.Uv().end());
    // Vertices, normals and texture coordinates are read with the same index below, so their
    // lengths have to agree.
    if (ogNormals.size() != ogVertices.size() || ogUvs.size() != ogVertices.size()) {
        throw std::invalid_argument("Mesh '" + mesh.Name() +
                                    "' cannot be cut: it needs one normal and one texture coordinate per vertex");
    }
    positiveMesh_.Clear();
    negativeMesh_.Clear();
    positiveMesh_.vMapping.Clear(ogVertices.size());
    negativeMesh_.vMapping.Clear(ogVertices.size());
    addedPairs.clear();

    for (std::size_t i = 0; i < ogVertices.size(); ++i) {
        // A vertex exactly on the plane counts as positive, so each vertex lands in one half only.
        TempMesh& side = slice.GetDistanceToPoint(ogVertices[i]) >= 0.0f ? positiveMesh_ : negativeMesh_;
        side.AddVertex(ogVertices, ogNormals, ogUvs, static_cast<std::int32_t>(i));
    }
    // The bounds test lets a plane through a face pass: a cube from 0 to 1 cut at 0 has its centre
    // 0.5 away and a reach of 0.5. All its vertices are then on one side, and there is nothing to
    // split.
    if (negativeMesh_.vertices.empty() || positiveMesh_.vertices.empty()) return false;

    positiveMesh_.DeferAreas();
    negativeMesh_.DeferAreas();
    for (std::size_t i = 0; i + 2 < ogTriangles.size(); i += 3) {
        if (intersect.TrianglePlaneIntersect(ogVertices, ogUvs, ogTriangles, static_cast<int>(i), slice,
                                             positiveMesh_, negativeMesh_, intersectPair)) {
            addedPairs.push_back(intersectPair[0]);
            addedPairs.push_back(intersectPair[1]);
        }
    }
    if (addedPairs.empty()) throw std::runtime_error("Error: if added pairs is empty, we should have returned false earlier");
    FillBoundaryFace(addedPairs);
    positiveMesh_.AddDeferredAreas();
    negativeMesh_.AddDeferredAreas();
    return true;
}

Vector3 MeshCutter::GetFirstVertex() const {
    if (ogVertices.empty()) {
        throw std::runtime_error("Error: Either the mesh has no vertices or GetFirstVertex was called before SliceMesh.");
    }
    return ogVertices.front();
}

void MeshCutter::FillBoundaryFace(std::vector<Vector3>& added) {
    MeshUtils::ReorderList(added);
    const std::vector<Vector3>& face = FindRealPolygon(added);
    const int count = static_cast<int>(face.size());
    // Fewer than three corners span no area: the halves get no cap, yet SliceMesh still reports a
    // cut.
    if (count < 3) return;

    // A zig-zag from both ends of the corner list.
    int fwd = 0;
    // With five corners the triangles are (4, 0, 1), (4, 1, 3) and (3, 1, 2); then `next` meets
    // `fwd` at 2 and the loop ends, after count - 2 triangles.
    int bwd = count - 1;
    int next = 1;
    bool incr = true;
    while (next != fwd && next != bwd) {
        AddTriangle(face, bwd, fwd, next);
        if (incr) fwd = next;
        else bwd = next;
        incr = !incr;
        next = incr ? fwd + 1 : bwd - 1;
    }
}

// Keeps an edge's end point where the next edge turns. On a side from (0, 0) over (1, 0) to (2, 0)
// the middle point has cosine 1 and is dropped; a right angle at (2, 0) has cosine 0 and stays.
const std::vector<Vector3>& MeshCutter::FindRealPolygon(const std::vector<Vector3>& pairs) {
    face_.clear();
    const std::size_t count = pairs.size() & ~std::size_t{1};
    if (count == 0) return face_;
    // Math::Angle is the arccosine of a cosine at most 1; below 1 the cosine is at most the float just under it,
    // whose angle is about 0.02°. A threshold from 0 up to that angle thus keeps exactly the corners whose
    // cosine is below 1, and the arccosine (most of this loop's cost) need not be taken.
    static const float smallestTurn = Math::Acos(std::nextafter(1.0f, 0.0f)) * Math::kRad2Deg;
    const bool byCosine = threshold >= 0.0f && threshold < smallestTurn;
    const auto isCorner = [this, byCosine](const Vector3& e1, const Vector3& e2) {
        return byCosine ? Math::AngleCosine(e1, e2) < 1.0f : Math::Angle(e1, e2) > threshold;
    };
    // Each edge's direction serves twice: as the next edge of the one before, and as the edge itself.
    const Vector3 first = Math::Normalize(pairs[1] - pairs[0]);
    Vector3 e1 = first;
    for (std::size_t i = 0; i < count; i += 2) {
        // The last edge is compared with the first, which closes the loop.
        const Vector3 e2 = i + 2 < count ? Math::Normalize(pairs[i + 3] - pairs[i + 2]) : first;
        if (isCorner(e1, e2)) face_.push_back(pairs[i + 1]);
        e1 = e2;
    }
    return face_;
}

void MeshCutter::AddTriangle(const std::vector<Vector3>& face, int t1, int t2, int t3) {
    const auto at = [&face](int k) { return face[static_cast<std::size_t>(k)]; };
    tempTriangle = {at(t1), at(t2), at(t3)};
    positiveMesh_.AddTriangle(tempTriangle);
    // Swapping the last two corners reverses the winding.
    tempTriangle = {at(t1), at(t3), at(t2)};
    negativeMesh_.AddTriangle(tempTriangle);
}

// Makes one triangle per cut edge in each half, without reducing the edges to corners: a square
// outline of four edges takes four, where the zig-zag takes two. An empty list adds nothing.
void MeshCutter::FillBoundaryGeneral(std::vector<Vector3>& added) {
    MeshUtils::ReorderList(added);
    const Vector3 center = MeshUtils::FindCenter(added);
    for (std::size_t i = 0; i + 1 < added.size(); i += 2) {
        tempTriangle = {added[i], added[i + 1], center};
        positiveMesh_.AddTriangle(tempTriangle);
        tempTriangle = {added[i], center, added[i + 1]};
        negativeMesh_.AddTriangle(tempTriangle);
    }
}

} // namespace Tirvane::Cutting::MeshCutting
