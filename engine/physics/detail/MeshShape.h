#pragma once

#include "engine/math/Bounds.h"
#include "engine/scene/MathTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class btTriangleIndexVertexArray;
class btBvhTriangleMeshShape;

namespace Engine {
class Mesh;
}

namespace Engine::Detail {

// A mesh as a collider read it: its triangles in a bounding-volume tree, or, for a convex collider, the planes
// of their convex hull. Immutable once built, so copies of a collider share it.
struct MeshShape {
    MeshShape();
    ~MeshShape();
    MeshShape(const MeshShape&) = delete;
    MeshShape& operator=(const MeshShape&) = delete;

    static std::shared_ptr<const MeshShape> Build(const Mesh& mesh, bool convex);
    // The same triangles, convex or not.
    std::shared_ptr<const MeshShape> WithConvex(bool convex) const;

    // The first front face (or hull face) met on the segment from → to, in the mesh's space: the fraction of
    // the segment, the face's unit normal and, on triangles, the triangle's number and texture coordinate.
    bool Raycast(const Vector3& from, const Vector3& to, float& fraction, Vector3& normal, std::int32_t& triangle,
                 Vector2& textureCoord) const;

    std::vector<float> positions; // x, y, z per vertex
    std::vector<int> indices;
    std::vector<Vector2> uv;
    Engine::Bounds bounds;
    bool convex = false;
    std::vector<Vector4> hullPlanes; // outward normal, distance term
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> tree;

private:
    void BuildQueries();
};

} // namespace Engine::Detail
