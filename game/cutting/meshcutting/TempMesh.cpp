#include "game/cutting/meshcutting/TempMesh.h"

#include "engine/math/MathFunctions.h"

#include <algorithm>
#include <array>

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
    ForEachArea(static_cast<std::size_t>(deferredFrom_), triangles.size(), [this](float area) { surfacearea += area; });
    deferredFrom_ = -1;
}

void TempMesh::AddTriangle(const std::array<Vector3, 3>& points) {
    const Vector3 normal = Math::Normalize(Math::Cross(points[1] - points[0], points[2] - points[1]));
    for (const Vector3& point : points) AddPoint(point, normal, Vector2(0.0f, 0.0f));
    AddArea();
}

float TempMesh::GetTriangleArea(int i) const {
    float result = 0.0f;
    const auto first = static_cast<std::size_t>(i);
    ForEachArea(first, first + 3, [&result](float area) { result = area; });
    return result;
}

// With A = vertices[triangles[i]], a = vertices[triangles[i + 2]] - A and b = vertices[triangles[i + 1]] - A:
// ½ · |a| · |b| · sin(Angle(a, b) × kAreaDegreesToRadians). The arccosine and the sine are most of the cost and
// wait on each other within one triangle, so a block of triangles takes each step in turn: the calls of one step
// then overlap from triangle to triangle.
template <class Add>
void TempMesh::ForEachArea(std::size_t first, std::size_t end, Add&& add) const {
    constexpr std::size_t kBlock = 64;
    std::array<float, kBlock> scale;  // ½ · |a| · |b|
    std::array<float, kBlock> value;  // the angle's cosine, then the angle, then its sine
    const auto at = [this](std::size_t k) { return vertices[static_cast<std::size_t>(triangles[k])]; };
    for (std::size_t start = first; start + 2 < end;) {
        const std::size_t count = std::min(kBlock, (end - start) / 3);
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = start + 3 * k;
            const Vector3 va = at(i);
            const Vector3 a = at(i + 2) - va;
            const Vector3 b = at(i + 1) - va;
            scale[k] = 0.5f * Math::Magnitude(a) * Math::Magnitude(b);
            value[k] = Math::AngleCosine(a, b);
        }
        for (std::size_t k = 0; k < count; ++k) value[k] = Math::Acos(value[k]) * Math::kRad2Deg; // Math::Angle
        for (std::size_t k = 0; k < count; ++k) value[k] = Math::Sin(value[k] * kAreaDegreesToRadians);
        for (std::size_t k = 0; k < count; ++k) add(scale[k] * value[k]);
        start += 3 * count;
    }
}

} // namespace Tirvane::Cutting::MeshCutting
