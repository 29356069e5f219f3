#include "game/cutting/meshcutting/Intersections.h"

#include "engine/math/MathFunctions.h"

#include <cmath>
#include <stdexcept>

namespace Tirvane::Cutting::MeshCutting {

using Engine::Vector2;
using Engine::Vector3;
namespace Math = Engine::Math;

bool Intersections::BoundPlaneIntersect(const Engine::Mesh& mesh, const Engine::Plane& plane) const {
    const Vector3 c = mesh.GetBounds().Center();
    const Vector3 e = mesh.GetBounds().Extents();
    const Vector3 n = plane.Normal();
    const float r = e.x * std::fabs(n.x) + e.y * std::fabs(n.y) + e.z * std::fabs(n.z);
    const float s = Math::Dot(n, c) + plane.Distance();
    return std::fabs(s) <= r;
}

namespace {

// Out of line, so that CutPoint stays small.
[[noreturn]] [[gnu::noinline, gnu::cold]] void FailIntersect(const char* what) { throw std::runtime_error(what); }

// Intersections::Intersect, inlined into TrianglePlaneIntersect (twice for every cut triangle).
[[gnu::always_inline]] inline std::pair<Vector3, Vector2> CutPoint(Engine::Ray& edgeRay, const Engine::Plane& plane,
                                                                   const Vector3& first, const Vector3& second,
                                                                   const Vector2& uv1, const Vector2& uv2) {
    edgeRay.SetOrigin(first);
    const Vector3 edge = second - first;
    // The distance from first to second is the length the direction is normalised by: Math::Normalize(edge),
    // with the length computed once.
    const float maxDist = Math::Magnitude(edge);
    edgeRay.SetDirection(maxDist > Math::Detail::kNormalizeEpsilon ? edge / maxDist : Vector3(0.0f));
    float dist = 0.0f;
    if (!plane.Raycast(edgeRay, dist)) FailIntersect("Line-Plane intersect in wrong direction");
    if (dist > maxDist) FailIntersect("Intersect outside of line");
    const float relativeDist = dist / maxDist;
    const Vector2 uv(Math::Lerp(uv1.x, uv2.x, relativeDist), Math::Lerp(uv1.y, uv2.y, relativeDist));
    return {edgeRay.GetPoint(dist), uv};
}

} // namespace

std::pair<Vector3, Vector2> Intersections::Intersect(const Engine::Plane& plane, const Vector3& first,
                                                     const Vector3& second, const Vector2& uv1, const Vector2& uv2) {
    return CutPoint(edgeRay, plane, first, second, uv1, uv2);
}

void Intersections::SplitTriangle(const std::vector<Vector3>& vertices, const std::vector<Vector2>& uvs,
                                  const Engine::Plane& plane, TempMesh& posMesh, TempMesh& negMesh,
                                  std::array<Vector3, 2>& intersectVectors) {
    // Only a cut triangle needs its points (most triangles are whole).
    for (std::size_t k = 0; k < 3; ++k) {
        v[k] = vertices[static_cast<std::size_t>(t[k])];
        u[k] = uvs[static_cast<std::size_t>(t[k])];
    }

    // The vertex alone on its side.
    std::size_t lonely = 2;
    if (positive[0] != positive[1]) lonely = positive[0] == positive[2] ? 1 : 0;
    const std::size_t next = (lonely + 1) % 3;
    const std::size_t prev = (lonely + 2) % 3;

    const auto [p1, uv1] = CutPoint(edgeRay, plane, v[lonely], v[prev], u[lonely], u[prev]);
    const auto [p2, uv2] = CutPoint(edgeRay, plane, v[lonely], v[next], u[lonely], u[next]);

    TempMesh& lonelySide = positive[lonely] ? posMesh : negMesh;
    TempMesh& otherSide = positive[lonely] ? negMesh : posMesh;
    lonelySide.AddSlicedTriangle(t[lonely], p2, p1, uv2, uv1);
    otherSide.AddSlicedTriangle(t[prev], p1, uv1, t[next]);
    otherSide.AddSlicedTriangle(t[next], p1, p2, uv1, uv2);

    // Every cut edge then runs the same way round the cut, so the edges chain head to tail.
    if (positive[lonely]) {
        intersectVectors[0] = p1;
        intersectVectors[1] = p2;
    } else {
        intersectVectors[0] = p2;
        intersectVectors[1] = p1;
    }
}

} // namespace Tirvane::Cutting::MeshCutting
