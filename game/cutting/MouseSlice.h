#pragma once

#include "engine/math/Plane.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/cutting/meshcutting/MeshCutter.h"
#include "game/cutting/meshcutting/TempMesh.h"

#include <memory>
#include <vector>

namespace Tirvane::Cutting {

// Cuts a body along the plane of a swipe: the bigger half stays on the body, the smaller one becomes a new piece
// that falls away. Planes through a protected sphere are refused.
class MouseSlice : public Engine::Behaviour {
public:
    MouseSlice() = default;
    // A copy has the settings, not the cutter's state or the pieces.
    MouseSlice(const MouseSlice& other);

    Engine::Ref<Engine::GameObject> toSlice;
    std::vector<Engine::Ref<Engine::SphereCollider>> sphereColliders;
    Engine::Ref<Engine::GameObject> plane;
    Engine::Ref<Engine::Transform> slicedObjects;
    // Where the pieces go.
    Engine::Ref<Engine::Transform> ObjectContainer;
    float separation = 0.0f;

    // The body's volume after the last cut, in its mesh's units.
    float CurrentMeshVolume() const { return currentMeshVolume_; }

    void Start() override;

    // A new craft: the volume reads 999 and the pieces cut off so far are destroyed.
    void Init();
    // Cuts toSlice along the plane through the swipe from `start` to `end` (world space) and the viewing
    // direction `depth`; true when it was cut. Either way the body's and the pieces' mesh colliders then take
    // their current meshes, and the pieces fall freely.
    bool CutObjcet(const Engine::Vector3& start, const Engine::Vector3& end, const Engine::Vector3& depth);
    // The plane through `point` with `normal` (world space), unless it passes through a protected sphere.
    bool SliceObjects(const Engine::Vector3& point, const Engine::Vector3& normal);
    // Cuts `obj` by `slice_plane` (in its local space); the sides of what it leaves go to the two lists.
    bool SliceObject(const Engine::Plane& slice_plane, const Engine::Ref<Engine::GameObject>& obj,
                     std::vector<Engine::Ref<Engine::GameObject>>& positive_objects,
                     std::vector<Engine::Ref<Engine::GameObject>>& negative_objects);

    // Moves the two pieces `separation` apart along the plane normal (given in the positive piece's space).
    void SeparateMeshes(Engine::Transform& pos_transform, Engine::Transform& neg_transform,
                        const Engine::Vector3& local_plane_normal) const;
    void SeparateMeshes(const std::vector<Engine::Ref<Engine::GameObject>>& positives,
                        const std::vector<Engine::Ref<Engine::GameObject>>& negatives,
                        const Engine::Vector3& world_plane_normal) const;

    // The mesh becomes the half; a given, enabled collider takes it as convex.
    static void ReplaceMesh(const std::shared_ptr<Engine::Mesh>& mesh, const MeshCutting::TempMesh& temp_mesh,
                            Engine::MeshCollider* collider);
    // Of a closed mesh, in its own units.
    static float VolumeOfMesh(const Engine::Mesh& mesh);
    static float SignedVolumeOfTriangle(const Engine::Vector3& p1, const Engine::Vector3& p2,
                                        const Engine::Vector3& p3);

private:
    MeshCutting::MeshCutter& Cutter();

    Engine::Plane _slicePlane;
    std::unique_ptr<MeshCutting::MeshCutter> _meshCutter;
    MeshCutting::TempMesh* _biggerMesh = nullptr;
    MeshCutting::TempMesh* _smallerMesh = nullptr;
    std::vector<Engine::Ref<Engine::GameObject>> _garbage;
    float currentMeshVolume_ = 999.0f;
};

} // namespace Tirvane::Cutting
