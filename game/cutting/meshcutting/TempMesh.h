#pragma once

#include "engine/math/MathFunctions.h"
#include "engine/scene/MathTypes.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Tirvane::Cutting::MeshCutting {

// Room for `capacity` vertices with their channels, and three times as many triangle indices.
void ReserveMeshLists(int capacity, std::vector<Engine::Vector3>& vertices, std::vector<Engine::Vector3>& normals,
                      std::vector<Engine::Vector2>& uvs, std::vector<std::int32_t>& triangles);

// From a vertex index of the mesh being cut to the index of that vertex in one half. Dense: vertices are added
// in index order, so the slots grow at the end and clearing keeps their room.
class VertexMapping {
public:
    void Reserve(std::size_t count) { slots_.reserve(count); }
    void Clear() { slots_.clear(); }
    // Cleared, with room set out for the keys below `count` (Set then need not grow the slots one by one).
    void Clear(std::size_t count) { slots_.assign(count, kNone); }
    void Set(std::int32_t key, std::int32_t value) {
        const auto slot = static_cast<std::size_t>(key);
        if (slot >= slots_.size()) slots_.resize(slot + 1, kNone);
        slots_[slot] = value;
    }
    bool ContainsKey(std::int32_t key) const {
        const auto slot = static_cast<std::size_t>(key);
        return key >= 0 && slot < slots_.size() && slots_[slot] != kNone;
    }
    // Only for keys it contains.
    std::int32_t operator[](std::int32_t key) const { return slots_[static_cast<std::size_t>(key)]; }

private:
    static constexpr std::int32_t kNone = -1;
    std::vector<std::int32_t> slots_;
};

// One half of a cut mesh while it is built: the vertices kept from the mesh being cut, the points on the cut
// (each used by one triangle), and the summed area of its triangles.
class TempMesh {
public:
    explicit TempMesh(int vertexCapacity);

    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector3> normals;
    std::vector<Engine::Vector2> uvs;
    std::vector<std::int32_t> triangles;
    VertexMapping vMapping;
    float surfacearea = 0.0f;

    void Clear();
    // Keeps vertex `index` of the mesh being cut. (This and ContainsKeys run for every vertex and triangle of a
    // cut: inline.)
    void AddVertex(const std::vector<Engine::Vector3>& ogVertices, const std::vector<Engine::Vector3>& ogNormals,
                   const std::vector<Engine::Vector2>& ogUvs, std::int32_t index) {
        const auto at = static_cast<std::size_t>(index);
        vMapping.Set(index, static_cast<std::int32_t>(vertices.size()));
        vertices.push_back(ogVertices[at]);
        normals.push_back(ogNormals[at]);
        uvs.push_back(ogUvs[at]);
    }
    // A new vertex, used by the triangle being added. (This and AddSlicedTriangle run for every cut triangle:
    // inline.)
    void AddPoint(const Engine::Vector3& point, const Engine::Vector3& normal, const Engine::Vector2& uv) {
        triangles.push_back(static_cast<std::int32_t>(vertices.size()));
        vertices.push_back(point);
        normals.push_back(normal);
        uvs.push_back(uv);
    }
    // A whole triangle of the mesh being cut, by its original indices (inline: most triangles of a cut).
    void AddOgTriangle(const std::array<std::int32_t, 3>& indices) {
        for (std::int32_t index : indices) triangles.push_back(vMapping[index]);
        AddArea();
    }
    // A kept vertex and two new points on the cut.
    void AddSlicedTriangle(std::int32_t i1, const Engine::Vector3& v2, const Engine::Vector3& v3,
                           const Engine::Vector2& uv2, const Engine::Vector2& uv3) {
        const std::int32_t v1 = vMapping[i1];
        const Engine::Vector3 normal =
            Engine::Math::Normalize(Engine::Math::Cross(v2 - vertices[static_cast<std::size_t>(v1)], v3 - v2));
        triangles.push_back(v1);
        AddPoint(v2, normal, uv2);
        AddPoint(v3, normal, uv3);
        AddArea();
    }
    // A kept vertex, a new point on the cut and a second kept vertex.
    void AddSlicedTriangle(std::int32_t i1, const Engine::Vector3& v2, const Engine::Vector2& uv2, std::int32_t i3) {
        const std::int32_t v1 = vMapping[i1];
        const std::int32_t v3 = vMapping[i3];
        const Engine::Vector3 normal = Engine::Math::Normalize(Engine::Math::Cross(
            v2 - vertices[static_cast<std::size_t>(v1)], vertices[static_cast<std::size_t>(v3)] - v2));
        triangles.push_back(v1);
        AddPoint(v2, normal, uv2);
        triangles.push_back(v3);
        AddArea();
    }
    // Three new points (a cap triangle).
    void AddTriangle(const std::array<Engine::Vector3, 3>& points);
    void ContainsKeys(const std::vector<std::int32_t>& triangleList, int startIdx, std::array<bool, 3>& isTrue) const {
        for (std::size_t k = 0; k < 3; ++k) {
            isTrue[k] = vMapping.ContainsKey(triangleList[static_cast<std::size_t>(startIdx) + k]);
        }
    }
    // The area of the triangle starting at triangles[i].
    float GetTriangleArea(int i) const;

    // Until AddDeferredAreas, the triangles added leave surfacearea as it is; AddDeferredAreas then adds their
    // areas in the order they were added, so the sum is the same. The area formula is most of a cut's cost, and
    // a pass that does nothing else runs it much faster than interleaved with the cut. Clear ends the deferral.
    void DeferAreas() { deferredFrom_ = static_cast<int>(triangles.size()); }
    void AddDeferredAreas();

private:
    // Calls add(area) for each triangle from triangles[first] to triangles[end], in order.
    template <class Add>
    void ForEachArea(std::size_t first, std::size_t end, Add&& add) const;
    void AddArea() {
        if (deferredFrom_ < 0) surfacearea += GetTriangleArea(static_cast<int>(triangles.size()) - 3);
    }

    int deferredFrom_ = -1;
};

} // namespace Tirvane::Cutting::MeshCutting
