/*
 * Builds the setting station's object tree and hands its transforms to a SertingManager. The gem's
 * anchor hangs under the drag handle, so moving the handle carries it along, and each sparkle
 * hangs under its own place, so it plays where the gem snaps in.
 */
#include "game/serting/SertingScene.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ParticleSystem.h"
#include "game/crafting/SceneChild.h"

#include <string>

namespace Tirvane::Serting {

SertingScene SertingScene::Build() {
    SertingScene scene;
    scene.root = Engine::GameObject::Create("Serting");

    scene.ground = SceneChild(*scene.root, "Ground", {0.0f, 0.0f, kGroundZ});
    scene.ground->SetLayer(Engine::LayerMask::NameToLayer("Ground"));
    scene.ground->AddComponent<Engine::BoxCollider>()->SetSize({kGroundSize, kGroundSize, 0.1f});

    // The -3 in z cancels the lead of 3 that Run gives the gem's anchor, so the gem travels in the
    // plane of both places: it starts at (0, -1, 0) under the root and needs a drag of 2 in y to
    // reach the ring place at (0, 1, 0).
    auto dragOrigin = SceneChild(*scene.root, "Drag origin", {0.0f, -1.0f, -3.0f});
    auto raycastAnchor = SceneChild(*dragOrigin, "Raycast anchor");
    auto rockAnchor = SceneChild(*raycastAnchor, "Rock anchor");

    auto ringPlace = SceneChild(*scene.root, "Ring place", {0.0f, 1.0f, 0.0f});
    ringPlace->GetTransform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto necklacePlace = SceneChild(*scene.root, "Necklace place", {0.0f, 1.5f, 0.0f});
    necklacePlace->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});

    auto manager = scene.root->AddComponent<SertingManager>();
    manager->_raycastAnchor = raycastAnchor->GetTransform();
    manager->_rockAnchor = rockAnchor->GetTransform();
    // The manager indexes this list and the sparkles by the same jewel type, so their orders must
    // match.
    manager->_ringAnchors = {ringPlace->GetTransform(), necklacePlace->GetTransform()};
    manager->_sparkleFxs = {SceneChild(*ringPlace, "Ring sparkle")->AddComponent<Engine::ParticleSystem>(),
                            SceneChild(*necklacePlace, "Necklace sparkle")->AddComponent<Engine::ParticleSystem>()};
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
