/*
 * Turns a swipe into a cut of the body's mesh. CutObjcet derives a world-space plane from the
 * swipe, SliceObjects takes it into the body's local space and refuses it when a protected sphere
 * is in the way, and SliceObject has the cutter split the mesh and shares the halves between the
 * body and a fresh copy of it. The pieces gather in _garbage, which CutObjcet walks after a cut or
 * a refusal and Init empties. The cutter reuses its halves, so _biggerMesh and _smallerMesh
 * describe the latest cut only.
 */
#include "game/cutting/MouseSlice.h"

#include "engine/math/MathFunctions.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace Tirvane::Cutting {

using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;
namespace Math = Engine::Math;

namespace {
// A starting size only: the cutter's lists grow when a mesh needs more.
constexpr int kCutterCapacity = 256;
// Must match the initial value of currentMeshVolume_ in the header, so that a new object and one
// after Init read the same.
constexpr float kNoVolume = 999.0f;
} // namespace

// The copy builds its own cutter on first use and starts with an empty _garbage, so its Init never
// destroys pieces cut by the original.
MouseSlice::MouseSlice(const MouseSlice& other)
    : Behaviour(other),
      toSlice(other.toSlice),
      sphereColliders(other.sphereColliders),
      plane(other.plane),
      slicedObjects(other.slicedObjects),
      ObjectContainer(other.ObjectContainer),
      separation(other.separation) {}

void MouseSlice::Start() { Cutter(); }

// Built on demand, so a cut works even before Start; Start calls it just to have the allocation
// done before the first swipe.
MeshCutting::MeshCutter& MouseSlice::Cutter() {
    if (!_meshCutter) _meshCutter = std::make_unique<MeshCutting::MeshCutter>(kCutterCapacity);
    return *_meshCutter;
}

void MouseSlice::Init() {
    currentMeshVolume_ = kNoVolume;
    for (const auto& piece : _garbage) Engine::Object::Destroy(piece);
    _garbage.clear();
}

bool MouseSlice::CutObjcet(const Vector3& start, const Vector3& end, const Vector3& depth) {
    Vector3 tangent = Math::Normalize(end - start);
    // A click without movement gives no direction, and a zero tangent would give a zero normal.
    // With depth (0, 0, 1) the fallback (1, 0, 0) yields the normal (0, 1, 0), a level cut.
    if (Math::Equal(tangent, Engine::Vectors::Zero)) tangent = Engine::Vectors::Right;
    const Vector3 normal = Math::Cross(depth, tangent);
    const bool result = SliceObjects(start, normal);

    // SliceObject hands ReplaceMesh no collider, so the colliders still hold their earlier shape
    // until this point.
    toSlice->GetComponent<Engine::MeshCollider>()->SetSharedMesh(toSlice->GetComponent<Engine::MeshFilter>()->Mesh());
    for (const auto& piece : _garbage) {
        if (!piece) continue; // destroyed since: nothing left to fall
        piece->GetComponent<Engine::MeshCollider>()->SetSharedMesh(piece->GetComponent<Engine::MeshFilter>()->Mesh());
        piece->GetComponent<Engine::Rigidbody>()->SetConstraints(Engine::RigidbodyConstraints::None);
    }
    return result;
}

bool MouseSlice::SliceObjects(const Vector3& point, const Vector3& normal) {
    const Engine::Transform& body = *toSlice->GetTransform();
    // A normal goes from world to local space by the transpose of the local-to-world matrix, not
    // by its inverse as the point does; otherwise uneven scale would tilt the plane. With x scaled
    // by 2, the world normal (1, 1, 0) becomes (2, 1, 0) before it is normalised.
    const Vector3 localNormal =
        Math::Normalize(Math::MultiplyVector(Math::Transpose(body.LocalToWorldMatrix()), normal));
    const Vector3 localPoint = body.InverseTransformPoint(point);
    _slicePlane.SetNormalAndPosition(localNormal, localPoint);

    for (const auto& sphere : sphereColliders) {
        const Vector3 center = sphere->GetTransform()->TransformPoint(sphere->Center());
        // The signed distance from the plane to the sphere's centre; the division is needed
        // because `normal` arrives with any length. At radius 0.5 a distance of 0.3 refuses the
        // cut, while exactly 0.5, a plane that just touches, lets it through.
        const float s = Math::Dot(center - point, normal) / Math::Magnitude(normal);
        const float radius = sphere->Radius();
        if (-radius < s && s < radius) return false;
    }

    std::vector<Ref<GameObject>> positives;
    std::vector<Ref<GameObject>> negatives;
    return SliceObject(_slicePlane, toSlice, positives, negatives);
}

bool MouseSlice::SliceObject(const Engine::Plane& slice_plane, const Ref<GameObject>& obj,
                             std::vector<Ref<GameObject>>& positive_objects,
                             std::vector<Ref<GameObject>>& negative_objects) {
    const std::shared_ptr<Engine::Mesh> mesh = obj->GetComponent<Engine::MeshFilter>()->Mesh();
    MeshCutting::MeshCutter& cutter = Cutter();
    // An exception from the cutter leaves here before the scene is changed. On false the object
    // stays whole and is listed by the side of its first vertex, which the cutter has read even
    // when it refuses the mesh.
    if (!cutter.SliceMesh(*mesh, slice_plane)) {
        (slice_plane.GetSide(cutter.GetFirstVertex()) ? positive_objects : negative_objects).push_back(obj);
        return false;
    }

    // Size is judged by surface area, not volume; at equal areas the negative half counts as the
    // bigger and stays on the body.
    const bool positiveBigger = cutter.PositiveMesh().surfacearea > cutter.NegativeMesh().surfacearea;
    _biggerMesh = positiveBigger ? &cutter.PositiveMesh() : &cutter.NegativeMesh();
    _smallerMesh = positiveBigger ? &cutter.NegativeMesh() : &cutter.PositiveMesh();

    const Engine::Transform& body = *obj->GetTransform();
    Ref<GameObject> piece = Engine::Object::Instantiate(obj, body.Position(), body.Rotation(), ObjectContainer.Get());
    _garbage.push_back(piece);

    // The piece shares the body's mesh until it asks for its own copy, which the smaller half then replaces
    // whole: the body's mesh is spent, and emptied first that copy costs nothing.
    mesh->Clear();
    const std::shared_ptr<Engine::Mesh>& pieceMesh = piece->GetComponent<Engine::MeshFilter>()->Mesh();
    ReplaceMesh(mesh, *_biggerMesh, nullptr);
    ReplaceMesh(pieceMesh, *_smallerMesh, nullptr);
    (positiveBigger ? positive_objects : negative_objects).push_back(obj);
    (positiveBigger ? negative_objects : positive_objects).push_back(piece);

    // The body's mesh holds the bigger half by now, so this is the volume of what remains, without
    // the piece.
    currentMeshVolume_ = VolumeOfMesh(*mesh);
    return true;
}

// Each side moves half the way: a separation of 0.2 shifts them by 0.1 in opposite directions. The
// offset is taken once, from the positive piece's orientation, and serves both.
void MouseSlice::SeparateMeshes(Engine::Transform& pos_transform, Engine::Transform& neg_transform,
                                const Vector3& local_plane_normal) const {
    const Vector3 offset = pos_transform.TransformDirection(local_plane_normal) * (separation * 0.5f);
    pos_transform.SetPosition(pos_transform.Position() + offset);
    neg_transform.SetPosition(neg_transform.Position() - offset);
}

void MouseSlice::SeparateMeshes(const std::vector<Ref<GameObject>>& positives,
                                const std::vector<Ref<GameObject>>& negatives,
                                const Vector3& world_plane_normal) const {
    // Normalised first, so the length of the given normal does not change the gap.
    const Vector3 offset = Math::Normalize(world_plane_normal) * (separation * 0.5f);
    for (const auto& object : positives) {
        if (object) object->GetTransform()->SetPosition(object->GetTransform()->Position() + offset);
    }
    for (const auto& object : negatives) {
        if (object) object->GetTransform()->SetPosition(object->GetTransform()->Position() - offset);
    }
}

void MouseSlice::ReplaceMesh(const std::shared_ptr<Engine::Mesh>& mesh, const MeshCutting::TempMesh& temp_mesh,
                             Engine::MeshCollider* collider) {
    // Cleared first, so the old triangles never index into the new, possibly shorter, vertex list;
    // tangents come last because they derive from the normals and texture coordinates.
    mesh->Clear();
    mesh->SetVertices(temp_mesh.vertices);
    mesh->SetTriangles(temp_mesh.triangles);
    mesh->SetNormals(temp_mesh.normals);
    mesh->SetUVs(temp_mesh.uvs);
    mesh->RecalculateTangents();
    if (collider && collider->Enabled()) {
        collider->SetSharedMesh(mesh);
        collider->SetConvex(true);
    }
}

// Adds up the signed tetrahedra between the origin and each triangle; parts outside the mesh
// cancel out. For a unit cube with a corner at the origin, the three faces through it give 0 and
// the six triangles of the others 1/6 each, 1 in all.
float MouseSlice::VolumeOfMesh(const Engine::Mesh& mesh) {
    const auto& vertices = mesh.Vertices();
    const auto& triangles = mesh.Triangles();
    float volume = 0.0f;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        volume += SignedVolumeOfTriangle(vertices[static_cast<std::size_t>(triangles[i])],
                                         vertices[static_cast<std::size_t>(triangles[i + 1])],
                                         vertices[static_cast<std::size_t>(triangles[i + 2])]);
    }
    // The sum is negative when the triangles wind the other way round.
    return std::fabs(volume);
}

// The corners (1, 0, 0), (0, 1, 0), (0, 0, 1) give 1/6; swapping two of them gives -1/6.
float MouseSlice::SignedVolumeOfTriangle(const Vector3& p1, const Vector3& p2, const Vector3& p3) {
    return Math::Dot(p1, Math::Cross(p2, p3)) / 6.0f;
}

} // namespace Tirvane::Cutting
