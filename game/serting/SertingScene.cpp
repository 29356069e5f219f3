#include "game/serting/SertingScene.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ParticleSystem.h"

#include <string>

namespace Tirvane::Serting {
namespace {

Engine::Ref<Engine::GameObject> Child(Engine::GameObject& parent, const std::string& name,
                                      const Engine::Vector3& local_position = {0.0f, 0.0f, 0.0f}) {
    auto child = Engine::GameObject::Create(name);
    child->GetTransform()->SetParent(parent.GetTransform(), false);
    child->GetTransform()->SetLocalPosition(local_position);
    return child;
}

} // namespace

SertingScene SertingScene::Build() {
    SertingScene scene;
    scene.root = Engine::GameObject::Create("Serting");

    scene.ground = Child(*scene.root, "Ground", {0.0f, 0.0f, kGroundZ});
    scene.ground->SetLayer(Engine::LayerMask::NameToLayer("Ground"));
    scene.ground->AddComponent<Engine::BoxCollider>()->SetSize({kGroundSize, kGroundSize, 0.1f});

    auto dragOrigin = Child(*scene.root, "Drag origin", {0.0f, -1.0f, -3.0f});
    auto raycastAnchor = Child(*dragOrigin, "Raycast anchor");
    auto rockAnchor = Child(*raycastAnchor, "Rock anchor");

    auto ringPlace = Child(*scene.root, "Ring place", {0.0f, 1.0f, 0.0f});
    ringPlace->GetTransform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto necklacePlace = Child(*scene.root, "Necklace place", {0.0f, 1.5f, 0.0f});
    necklacePlace->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});

    auto manager = scene.root->AddComponent<SertingManager>();
    manager->_raycastAnchor = raycastAnchor->GetTransform();
    manager->_rockAnchor = rockAnchor->GetTransform();
    manager->_ringAnchors = {ringPlace->GetTransform(), necklacePlace->GetTransform()};
    manager->_sparkleFxs = {Child(*ringPlace, "Ring sparkle")->AddComponent<Engine::ParticleSystem>(),
                            Child(*necklacePlace, "Necklace sparkle")->AddComponent<Engine::ParticleSystem>()};
    manager->_timeBeforeStart = 0.5f;
    manager->_snapDistance = 0.2f;
    manager->_smoothDistance = 1.0f;
    manager->_rockPositionSmoothTimeInit = 0.3f;
    manager->_rockPositionSmoothTimeDrag = 0.1f;
    manager->_rockPositionSmoothTimeSert = 0.2f;
    manager->_ringPositionSmoothTime = 0.3f;
    manager->_showingDuration = 1.0f;
    scene.manager = manager;
    return scene;
}

} // namespace Tirvane::Serting
