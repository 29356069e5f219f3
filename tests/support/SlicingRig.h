#pragma once

#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/cutting/MouseSlice.h"

#include <memory>

// A free body with a mesh collider showing `mesh`, an empty container for the pieces and the slicer that cuts
// the body into it; shared by the game's tests and the cutting benchmark. Header only.
namespace TestSupport {

struct SlicingRig {
    Engine::Ref<Engine::GameObject> body;
    Engine::Ref<Engine::GameObject> container;
    Engine::Ref<Tirvane::Cutting::MouseSlice> slicer;

    explicit SlicingRig(const std::shared_ptr<Engine::Mesh>& mesh) {
        body = Engine::GameObject::Create("Body");
        body->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
        body->AddComponent<Engine::MeshCollider>();
        body->AddComponent<Engine::Rigidbody>();
        container = Engine::GameObject::Create("Pieces");
        slicer = Engine::GameObject::Create("Slicer")->AddComponent<Tirvane::Cutting::MouseSlice>();
        slicer->toSlice = body;
        slicer->ObjectContainer = Engine::Ref<Engine::Transform>(container->GetTransform());
    }
};

} // namespace TestSupport
