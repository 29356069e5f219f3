#include "game/cutting/meshcutting/TempMesh.h"

#include "engine/math/BlockMath.h"
#include "engine/math/MathFunctions.h"

#include <algorithm>
#include <array>
#include <span>

namespace Tirvane::Cutting::MeshCutting {

using Engine::Vector2;
using Engine::Vector3;
namespace Math = Engine::Math;

namespace {
// Degrees to radians as the halves' areas have always been computed: which half is the bigger one for nearly
// equal halves depends on these bits.
constexpr float kAreaDegreesToRadians = 0.0174533f;

constexpr std::size_t kAreaBlock = 64;

// For a block of triangles with corners A, B, C: a = C − A and b = B − A, component by component.
struct CornerDifferences {
    std::array<float, kAreaBlock> ax, ay, az, bx, by, bz;
};

// ½ · |a| · |b| and sin(Angle(a, b) × kAreaDegreesToRadians) of the first `count` triangles, each step exactly as
// Math computes it (Magnitude, AngleCosine, Angle, Sin), each step for all of them in turn.
JEWEL_WIDE_LOOPS void AreaFactors(const CornerDifferences& d, std::size_t count, std::array<float, kAreaBlock>& scale,
                                  std::array<float, kAreaBlock>& sine) {
    std::array<float, kAreaBlock> cosine;
    std::array<float, kAreaBlock> angle;
    for (std::size_t k = 0; k < count; ++k) {
        const float squareA = d.ax[k] * d.ax[k] + d.ay[k] * d.ay[k] + d.az[k] * d.az[k];
        const float squareB = d.bx[k] * d.bx[k] + d.by[k] * d.by[k] + d.bz[k] * d.bz[k];
        scale[k] = 0.5f * Math::Sqrt(squareA) * Math::Sqrt(squareB);
        const float denominator = Math::Sqrt(squareA * squareB);
        const float dot = d.ax[k] * d.bx[k] + d.ay[k] * d.by[k] + d.az[k] * d.bz[k];
        const float clamped = Math::Clamp(dot / denominator, -1.0f, 1.0f);
        cosine[k] = denominator < Math::Detail::kAngleEpsilon ? 1.0f : clamped;
    }
    Math::Acos(std::span(cosine.data(), count), angle);
    for (std::size_t k = 0; k < count; ++k) angle[k] = angle[k] * Math::kRad2Deg * kAreaDegreesToRadians;
    Math::Sin(std::span(angle.data(), count), sine);
}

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
// ½ · |a| · |b| · sin(Angle(a, b) × kAreaDegreesToRadians). Blocks of triangles are gathered, then computed
// several at a time, then added in order.
template <class Add>
void TempMesh::ForEachArea(std::size_t first, std::size_t end, Add&& add) const {
    CornerDifferences d;
    std::array<float, kAreaBlock> scale;
    std::array<float, kAreaBlock> sine;
    const auto at = [this](std::size_t k) { return vertices[static_cast<std::size_t>(triangles[k])]; };
    for (std::size_t start = first; start + 2 < end;) {
        const std::size_t count = std::min(kAreaBlock, (end - start) / 3);
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = start + 3 * k;
            const Vector3 va = at(i);
            const Vector3 a = at(i + 2) - va;
            const Vector3 b = at(i + 1) - va;
            d.ax[k] = a.x, d.ay[k] = a.y, d.az[k] = a.z;
            d.bx[k] = b.x, d.by[k] = b.y, d.bz[k] = b.z;
        }
        AreaFactors(d, count, scale, sine);
        for (std::size_t k = 0; k < count; ++k) add(scale[k] * sine[k]);
        start += 3 * count;
    }
}

} // namespace Tirvane::Cutting::MeshCutting
