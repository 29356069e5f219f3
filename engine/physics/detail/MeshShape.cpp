/*
 * Copies a mesh's triangles and prepares them for segment casts, as the planes of their convex
 * hull or as a Bullet bounding-volume tree. Build and WithConvex fill a new shape and end in
 * BuildQueries, which settles on one form; Raycast tries the planes first, then the tree, and
 * reports a miss with neither. The Bullet objects point into the positions and indices vectors
 * without copying them, so those must stay unchanged after the build.
 */
#include "engine/physics/detail/MeshShape.h"

#include "engine/log/Log.h"
#include "engine/math/MathFunctions.h"
#include "engine/mesh/Mesh.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btConvexHullComputer.h>

#include <limits>

namespace Engine::Detail {
namespace {

btVector3 ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
Vector3 FromBullet(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }

// The nearest front face along the segment; the library drops back faces and farther triangles.
struct NearestTriangle : btTriangleRaycastCallback {
    NearestTriangle(const btVector3& from, const btVector3& to)
        : btTriangleRaycastCallback(from, to, kF_FilterBackfaces | kF_KeepUnflippedNormal) {}
    // The unnamed argument is the mesh part, which is not needed because the vertex array is built
    // with a single part.
    btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int, int triangleIndex) override {
        found = true;
        normal = hitNormalLocal;
        fraction = hitFraction;
        triangle = triangleIndex;
        // The returned fraction becomes the callback's new limit, so a later triangle is reported
        // only when it is nearer.
        return hitFraction;
    }
    bool found = false;
    btVector3 normal{0, 0, 0};
    btScalar fraction = 1;
    int triangle = -1;
};

} // namespace

// Constructor and destructor are defined here because the unique_ptr members need the complete
// Bullet types to delete them.
MeshShape::MeshShape() = default;
MeshShape::~MeshShape() = default;

std::shared_ptr<const MeshShape> MeshShape::Build(const Mesh& mesh, bool convex) {
    auto shape = std::make_shared<MeshShape>();
    shape->positions.reserve(mesh.Vertices().size() * 3);
    for (const Vector3& v : mesh.Vertices()) shape->positions.insert(shape->positions.end(), {v.x, v.y, v.z});
    const auto& triangles = mesh.Triangles();
    // Integer division drops an incomplete last triangle: 8 indices give 8 / 3 * 3 = 6.
    shape->indices.assign(triangles.begin(), triangles.begin() + static_cast<std::ptrdiff_t>(triangles.size() / 3 * 3));
    // Kept only with one coordinate per vertex, since Raycast indexes uv by vertex number; when
    // left empty, hits report (0, 0).
    if (mesh.Uv().size() == mesh.Vertices().size()) shape->uv = mesh.Uv();
    shape->bounds = mesh.GetBounds();
    shape->convex = convex;
    // Must come last, as it reads the arrays and the convex flag and keeps pointers to the
    // vectors' data.
    shape->BuildQueries();
    return shape;
}

// Makes a new shape and leaves this one as it is, because copies of a collider may share it.
std::shared_ptr<const MeshShape> MeshShape::WithConvex(bool makeConvex) const {
    auto shape = std::make_shared<MeshShape>();
    shape->positions = positions;
    shape->indices = indices;
    shape->uv = uv;
    shape->bounds = bounds;
    shape->convex = makeConvex;
    shape->BuildQueries();
    return shape;
}

void MeshShape::BuildQueries() {
    const int vertexCount = static_cast<int>(positions.size() / 3);
    // Fewer than four points enclose no volume, so such a mesh is cast as triangles.
    if (convex && vertexCount >= 4) {
        btConvexHullComputer hull;
        hull.compute(positions.data(), 3 * static_cast<int>(sizeof(float)), vertexCount, 0, 0);
        Vector3 centre(0.0f);
        // The average of the hull's vertices can't lie outside the hull, which makes it the
        // reference for turning the planes outward.
        for (int i = 0; i < hull.vertices.size(); ++i) centre += FromBullet(hull.vertices[i]);
        if (hull.vertices.size() > 0) centre /= static_cast<float>(hull.vertices.size());
        for (int f = 0; f < hull.faces.size(); ++f) {
            // Three successive corners of the face give its plane; if they yield no normal, the
            // face adds no plane.
            const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
            const btConvexHullComputer::Edge* second = first->getNextEdgeOfFace();
            const Vector3 a = FromBullet(hull.vertices[first->getSourceVertex()]);
            const Vector3 b = FromBullet(hull.vertices[second->getSourceVertex()]);
            const Vector3 c = FromBullet(hull.vertices[second->getNextEdgeOfFace()->getSourceVertex()]);
            Vector3 n = Math::Normalize(Math::Cross(b - a, c - a));
            if (n == Vector3(0.0f)) continue;
            // With this term, n·x + d is the height above the face: for the face x = 1 with normal
            // (1, 0, 0), d is -1 and a point at x = 3 has height 2.
            float d = -Math::Dot(n, a);
            // Outward: the hull's centre lies behind every face.
            if (Math::Dot(n, centre) + d > 0.0f) {
                n = -n;
                d = -d;
            }
            hullPlanes.emplace_back(n, d);
        }
        // A flat hull has no inside to enter: it is cast as triangles.
        if (hullPlanes.size() >= 4) return;
        // Raycast takes any plane as the sign of a hull, so leftovers must go before the triangles
        // are used.
        hullPlanes.clear();
    }
    if (indices.empty()) return;
    for (int index : indices) {
        // The mesh's vertices were replaced after its triangles: nothing sound to cast against.
        if (index < 0 || index >= vertexCount) {
            Log::Error("A mesh collider's mesh has triangle indices outside its vertices; it is not hit.");
            return;
        }
    }
    triangles = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(indices.size() / 3), indices.data(),
                                                             3 * static_cast<int>(sizeof(int)), vertexCount,
                                                             positions.data(), 3 * static_cast<int>(sizeof(float)));
    // The tree holds a plain pointer to the vertex array. It is declared after it in the struct
    // and is therefore destroyed first.
    tree = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
}

bool MeshShape::Raycast(const Vector3& from, const Vector3& to, float& fraction, Vector3& normal,
                        std::int32_t& triangle, Vector2& textureCoord) const {
    if (!hullPlanes.empty()) {
        const Vector3 d = to - from;
        float enter = -std::numeric_limits<float>::infinity();
        float exit = 1.0f;
        Vector3 enterNormal(0.0f);
        // Clips the segment against the planes: those it faces raise enter, those it leaves
        // through lower exit, and once enter passes exit there is no hit. Starting at height 2
        // with along at -4, it crosses a plane at t = 0.5.
        for (const Vector4& plane : hullPlanes) {
            const Vector3 n(plane);
            const float along = Math::Dot(n, d);
            const float height = Math::Dot(n, from) + plane.w;
            // Parallel to the face: being above one plane is enough to be outside the whole hull.
            if (along == 0.0f) {
                if (height > 0.0f) return false;
                continue;
            }
            const float t = -height / along;
            if (along < 0.0f) {
                if (t > enter) {
                    enter = t;
                    enterNormal = n;
                }
            } else {
                exit = std::min(exit, t);
            }
            if (enter > exit) return false;
        }
        if (enter < 0.0f || enter > 1.0f) return false; // behind, inside, or beyond the segment
        fraction = enter;
        normal = enterNormal;
        triangle = -1;
        textureCoord = Vector2(0.0f);
        return true;
    }
    if (!tree) return false;
    NearestTriangle nearest(ToBullet(from), ToBullet(to));
    tree->performRaycast(&nearest, ToBullet(from), ToBullet(to));
    if (!nearest.found) return false;
    fraction = nearest.fraction;
    normal = Math::Normalize(FromBullet(nearest.normal));
    triangle = nearest.triangle;
    textureCoord = Vector2(0.0f);
    if (!uv.empty()) {
        const auto corner = [&](int k) {
            const auto i = static_cast<std::size_t>(indices[static_cast<std::size_t>(triangle) * 3 + static_cast<std::size_t>(k)]);
            return i;
        };
        const std::size_t ia = corner(0), ib = corner(1), ic = corner(2);
        const auto vertex = [&](std::size_t i) { return Vector3(positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]); };
        const Vector3 p = from + (to - from) * fraction;
        const Vector3 a = vertex(ia), b = vertex(ib), c = vertex(ic);
        const Vector3 v0 = b - a, v1 = c - a, v2 = p - a;
        // Barycentric weights: wb and wc say how far p lies along the edges a to b and a to c, and
        // a takes the rest. Halfway from a to b they are 0.5 and 0, so the result is the mean of
        // those two coordinates.
        const float d00 = Math::Dot(v0, v0), d01 = Math::Dot(v0, v1), d11 = Math::Dot(v1, v1);
        const float d20 = Math::Dot(v2, v0), d21 = Math::Dot(v2, v1);
        const float denominator = d00 * d11 - d01 * d01;
        // A triangle without area has no weights, and the coordinate stays (0, 0).
        if (denominator != 0.0f) {
            const float wb = (d11 * d20 - d01 * d21) / denominator;
            const float wc = (d00 * d21 - d01 * d20) / denominator;
            textureCoord = uv[ia] * (1.0f - wb - wc) + uv[ib] * wb + uv[ic] * wc;
        }
    }
    return true;
}

} // namespace Engine::Detail
