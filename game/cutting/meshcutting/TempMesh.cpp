#include "game/cutting/meshcutting/TempMesh.h"

#include "engine/math/MathFunctions.h"

namespace Tirvane::Cutting::MeshCutting {

using Engine::Vector2;
using Engine::Vector3;
namespace Math = Engine::Math;

namespace {
// Degrees to radians as the halves' areas have always been computed: which half is the bigger one for nearly
// equal halves depends on these bits.
constexpr float kAreaDegreesToRadians = 0.0174533f;
} // namespace

void ReserveMeshLists(int capacity, std::vector<Vector3>& vertices, std::vector<Vector3>& normals,
                      std::vector<Vector2>& uvs, std::vector<std::int32_t>& triangles) {
    const auto count = static_cast<std::size_t>(capacity > 0 ? capacity : 0);
    vertices.reserve(count);
    normals.reserve(count);
    uvs.reserve(count);
    triangles.reserve(count * 3);
}

TempMesh::TempMesh(int vertexCapacity) {
    ReserveMeshLists(vertexCapacity, vertices, normals, uvs, triangles);
    vMapping.Reserve(vertices.capacity());
}

void TempMesh::Clear() {
    vertices.clear();
    normals.clear();
    uvs.clear();
    triangles.clear();
    vMapping.Clear();
    surfacearea = 0.0f;
    deferredFrom_ = -1;
}

void TempMesh::AddDeferredAreas() {
    if (deferredFrom_ < 0) return;
    for (auto i = static_cast<std::size_t>(deferredFrom_); i + 2 < triangles.size(); i += 3) {
        surfacearea += GetTriangleArea(static_cast<int>(i));
    }
    deferredFrom_ = -1;
}

void TempMesh::AddPoint(const Vector3& point, const Vector3& normal, const Vector2& uv) {
    triangles.push_back(static_cast<std::int32_t>(vertices.size()));
    vertices.push_back(point);
    normals.push_back(normal);
    uvs.push_back(uv);
}

void TempMesh::AddOgTriangle(const std::array<std::int32_t, 3>& indices) {
    for (std::int32_t index : indices) triangles.push_back(vMapping[index]);
    AddArea();
}

void TempMesh::AddSlicedTriangle(std::int32_t i1, const Vector3& v2, const Vector3& v3, const Vector2& uv2,
                                 const Vector2& uv3) {
    const std::int32_t v1 = vMapping[i1];
    const Vector3 normal = Math::Normalize(Math::Cross(v2 - vertices[static_cast<std::size_t>(v1)], v3 - v2));
    triangles.push_back(v1);
    AddPoint(v2, normal, uv2);
    AddPoint(v3, normal, uv3);
    AddArea();
}

void TempMesh::AddSlicedTriangle(std::int32_t i1, const Vector3& v2, const Vector2& uv2, std::int32_t i3) {
    const std::int32_t v1 = vMapping[i1];
    const std::int32_t v3 = vMapping[i3];
    const Vector3 normal = Math::Normalize(
        Math::Cross(v2 - vertices[static_cast<std::size_t>(v1)], vertices[static_cast<std::size_t>(v3)] - v2));
    triangles.push_back(v1);
    AddPoint(v2, normal, uv2);
    triangles.push_back(v3);
    AddArea();
}

void TempMesh::AddTriangle(const std::array<Vector3, 3>& points) {
    const Vector3 normal = Math::Normalize(Math::Cross(points[1] - points[0], points[2] - points[1]));
    for (const Vector3& point : points) AddPoint(point, normal, Vector2(0.0f, 0.0f));
    AddArea();
}

float TempMesh::GetTriangleArea(int i) const {
    const auto at = [this, i](int k) { return vertices[static_cast<std::size_t>(triangles[static_cast<std::size_t>(i + k)])]; };
    const Vector3 va = at(0);
    const Vector3 a = at(2) - va;
    const Vector3 b = at(1) - va;
    return 0.5f * Math::Magnitude(a) * Math::Magnitude(b) * Math::Sin(Math::Angle(a, b) * kAreaDegreesToRadians);
}

} // namespace Tirvane::Cutting::MeshCutting
