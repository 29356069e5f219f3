/*
 * Builds the digging area's object tree once and returns handles to the parts other code needs.
 * Build first equips the rock template, then lays out anchors and heaps pairwise under one root,
 * adds the ray surface, hit point, pickaxe and effects, and finally wires them into the
 * DiggingManager. Positions are local to the root and share one depth axis: blocks fill z from
 * -0.5 to 0 and the surface lies directly in front of them. The heaps' layer and gravity settings
 * must agree with what IsLyingDirtBlock tests.
 */
#include "game/digging/DiggingScene.h"

#include "engine/animation/Animator.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/digging/CuttableRockBehaviour.h"
#include "game/digging/DirtBehaviour.h"

#include <string>

namespace Tirvane::Digging {
namespace {

Engine::Ref<Engine::GameObject> Child(Engine::GameObject& parent, const std::string& name,
                                      const Engine::Vector3& localPosition = Engine::Vector3(0.0f)) {
    auto child = Engine::GameObject::Create(name);
    child->GetTransform()->SetParent(parent.GetTransform(), false);
    child->GetTransform()->SetLocalPosition(localPosition);
    return child;
}

// The cube mesh is shared by all blocks, for both drawing and collision, so its scale comes from
// the transform alone.
void AddBlock(Engine::GameObject& heap, const std::string& name, const Engine::Vector3& localPosition,
              const std::shared_ptr<Engine::Mesh>& cube, std::int32_t layer) {
    auto block = Child(heap, name, localPosition);
    block->SetLayer(layer);
    block->GetTransform()->SetLocalScale(Engine::Vector3(DiggingScene::kBlockSize));
    block->AddComponent<Engine::MeshFilter>()->SetSharedMesh(cube);
    block->AddComponent<Engine::MeshRenderer>();
    auto collider = block->AddComponent<Engine::MeshCollider>();
    collider->SetSharedMesh(cube);
    collider->SetConvex(true);
    collider->SetIsTrigger(true);
    // Kinematic with gravity off holds the block in place inside the heap. IsLyingDirtBlock reads
    // the gravity flag, so a block created with gravity on would not count as lying.
    auto body = block->AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    block->AddComponent<DirtBehaviour>();
}

} // namespace

// With a side of 0.5, h is 0.25: centres sit at x and y of ±0.25 and z of -0.25 from the anchor,
// so the four blocks touch and together cover 1 × 1 × 0.5.
std::vector<Engine::Vector3> DiggingScene::BlockCentres(const Engine::Vector3& anchor) {
    const float h = kBlockSize / 2.0f;
    return {anchor + Engine::Vector3(-h, -h, -h), anchor + Engine::Vector3(h, -h, -h),
            anchor + Engine::Vector3(-h, h, -h), anchor + Engine::Vector3(h, h, -h)};
}

DiggingScene DiggingScene::Build(CraftingTemplates& templates) {
    DiggingScene scene;
    const std::int32_t dirtRock = Engine::LayerMask::NameToLayer("DirtRock");

    auto rock = templates.cutableRock->GetGameObject();
    // The template itself is changed, not a copy. The check keeps a second Build on the same
    // templates from adding another behaviour and trigger.
    if (!rock->GetComponent<CuttableRockBehaviour>()) {
        rock->AddComponent<CuttableRockBehaviour>();
        auto trigger = rock->AddComponent<Engine::SphereCollider>();
        trigger->SetRadius(kRockRadius);
        trigger->SetIsTrigger(true);
    }

    scene.root = Engine::GameObject::Create("Digging");
    auto cube = Engine::Mesh::CreateCube();
    std::vector<Engine::Ref<Engine::GameObject>> heaps;
    for (int i = 0; i < kAnchorCount; ++i) {
        // Integer division centres the row: with three anchors 3 apart, i - 1 gives x = -3, 0 and
        // 3.
        const Engine::Vector3 at(kAnchorSpacing * static_cast<float>(i - kAnchorCount / 2), 0.0f, 0.0f);
        scene.rockAnchors.push_back(Child(*scene.root, "Rock anchor " + std::to_string(i), at)->GetTransform());
        auto heap = Child(*scene.root, "Dirt heap " + std::to_string(i), at);
        int n = 0;
        // The heap already stands at the anchor's position, so the block centres are taken around
        // zero; passing the anchor here would offset them twice.
        for (const Engine::Vector3& centre : BlockCentres(Engine::Vector3(0.0f))) {
            AddBlock(*heap, "Dirt block " + std::to_string(n++), centre, cube, dirtRock);
        }
        // Switching off the heap object takes its four blocks out of the scene together. The list
        // keeps heap i at the same index as rock anchor i.
        heap->SetActive(false);
        heaps.push_back(heap);
    }

    // The box is 0.1 thick, so a centre 0.05 behind kSurfaceFront puts its front face at z = -0.6
    // and its back at -0.5, flush with the blocks. Its width is 3 × 3 + 1 = 10.
    scene.surface = Child(*scene.root, "Dirt surface", Engine::Vector3(0.0f, 0.0f, kSurfaceFront + 0.05f));
    scene.surface->SetLayer(Engine::LayerMask::NameToLayer("Dirt"));
    scene.surface->AddComponent<Engine::BoxCollider>()->SetSize(
        Engine::Vector3(kAnchorSpacing * static_cast<float>(kAnchorCount) + 1.0f, 3.0f, 0.1f));

    // Above the heaps, so the collector touches nothing before the first dig.
    auto hitPoint = Child(*scene.root, "Hit point", Engine::Vector3(0.0f, 3.0f, kSurfaceFront));
    scene.pickaxe = Child(*hitPoint, "Pickaxe");
    auto animator = scene.pickaxe->AddComponent<Engine::Animator>();
    // Once the hit point is on the surface front, the brush centre lies at z = -0.3; with radius
    // 0.2 it spans -0.5 to -0.1 and stays within the block layer.
    auto brush = Child(*scene.pickaxe, "Pickaxe collector", Engine::Vector3(0.0f, 0.0f, kBrushDepth));
    auto brushTrigger = brush->AddComponent<Engine::SphereCollider>();
    brushTrigger->SetRadius(kBrushRadius);
    brushTrigger->SetIsTrigger(true);
    auto brushBehaviour = brush->AddComponent<BrushBehaviour>();

    auto digFx = Child(*scene.root, "Dig fx")->AddComponent<Engine::ParticleSystem>();
    auto foundFx = Child(*scene.root, "Found rock fx")->AddComponent<Engine::ParticleSystem>();

    scene.manager = scene.root->AddComponent<DiggingManager>();
    DiggingManager& m = *scene.manager;
    m._dirts = heaps;
    m._dirtMass = 0.5f;
    m._dirtShrinkDuration = 0.4f;
    // The hit point also serves as _raycastOrigin below, so both fields follow the same transform,
    // which carries the pickaxe and its collector too.
    m._hitPoint = hitPoint->GetTransform();
    m._digFx = digFx;
    m._foundRockFx = foundFx;
    m._showingDuration = 1.0f;
    m._smoothTime = 0.25f;
    m._showingHeight = 1.5f;
    m._pickaxeAnimator = animator;
    m._brushBehaviour = brushBehaviour;
    m._raycastOrigin = hitPoint->GetTransform();
    m._impulseForce = 2.0f;
    return scene;
}

} // namespace Tirvane::Digging
