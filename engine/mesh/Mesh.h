#pragma once

#include "engine/math/Bounds.h"
#include "engine/scene/MathTypes.h"
#include "engine/texture/Asset.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

// A triangle mesh: vertices with a normal, a texture coordinate (channel 0) and a tangent each, and the index
// list of its first sub-mesh. Shared by whoever holds it; MeshFilter::Mesh() gives an object its own copy.
class Mesh : public Asset {
public:
    Mesh() = default;
    Mesh(const Mesh&) = default;
    Mesh& operator=(const Mesh&) = default;

    const std::vector<Vector3>& Vertices() const { return vertices_; }
    // The setters copy into the lists the mesh already has (keeping their room) or take a moved list.
    void SetVertices(const std::vector<Vector3>& vertices) { vertices_ = vertices; }
    void SetVertices(std::vector<Vector3>&& vertices) { vertices_ = std::move(vertices); }
    const std::vector<Vector3>& Normals() const { return normals_; }
    void SetNormals(const std::vector<Vector3>& normals) { normals_ = normals; }
    void SetNormals(std::vector<Vector3>&& normals) { normals_ = std::move(normals); }
    // Texture coordinates of channel 0.
    const std::vector<Vector2>& Uv() const { return uv_; }
    void SetUVs(const std::vector<Vector2>& uv) { uv_ = uv; }
    void SetUVs(std::vector<Vector2>&& uv) { uv_ = std::move(uv); }
    // xyz along the texture's u direction, w the handedness (±1) of the bitangent.
    const std::vector<Vector4>& Tangents() const { return tangents_; }
    void SetTangents(const std::vector<Vector4>& tangents) { tangents_ = tangents; }
    void SetTangents(std::vector<Vector4>&& tangents) { tangents_ = std::move(tangents); }

    // Three vertex indices per triangle, sub-mesh 0. Setting them recomputes the bounds; indices outside the
    // vertex list are refused (logged) and change nothing.
    const std::vector<std::int32_t>& Triangles() const { return triangles_; }
    void SetTriangles(const std::vector<std::int32_t>& triangles);
    void SetTriangles(std::vector<std::int32_t>&& triangles);

    // Empties vertices, their channels, triangles and bounds.
    void Clear();
    // Each vertex's normal: the normalised sum of the (area-weighted) faces that use it.
    void RecalculateNormals();
    // From positions, normals and texture coordinates; without texture coordinates every tangent is (1, 0, 0, 1).
    void RecalculateTangents();
    void RecalculateBounds();
    const Engine::Bounds& GetBounds() const { return bounds_; }
    void SetBounds(const Engine::Bounds& bounds) { bounds_ = bounds; }

    // A unit cube about the origin (four vertices per face) and a sphere of radius 0.5, both facing out.
    static std::shared_ptr<Mesh> CreateCube();
    static std::shared_ptr<Mesh> CreateSphere(int longitudes = 24, int latitudes = 16);
    // {"name": .., "vertices": [[x, y, z], ..], "triangles": [..], "normals": [[..]], "uv": [[u, v], ..]}; the
    // channels are optional, the bounds computed. Null (logged) when the text is not such a mesh.
    static std::shared_ptr<Mesh> FromJson(std::string_view text);
    // A mesh resource (Resources path); null (logged) when missing or malformed.
    static std::shared_ptr<Mesh> Load(std::string_view path);

private:
    // False (logged) when an index is outside the vertex list.
    bool IndicesFit(const std::vector<std::int32_t>& triangles) const;

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Vector4> tangents_;
    std::vector<std::int32_t> triangles_;
    Engine::Bounds bounds_;
};

} // namespace Engine
