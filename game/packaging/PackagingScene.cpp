/*
 * Builds the packaging station in code: a root with the stand, its anchors and effects, a holder
 * for the box templates, and a PackagingManager wired to them. Build creates the objects first and
 * connects them afterwards, because the manager's lists refer to objects that must already exist.
 */
#include "game/packaging/PackagingScene.h"

#include "game/crafting/SceneChild.h"

#include <string>

namespace Tirvane::Packaging {
namespace {

// Numbers the children from 0, so a count of 2 with the name "Boom fx" gives "Boom fx 0" and "Boom
// fx 1".
std::vector<Engine::Ref<Engine::ParticleSystem>> Effects(Engine::GameObject& parent, const std::string& name,
                                                         int count) {
    std::vector<Engine::Ref<Engine::ParticleSystem>> effects;
    for (int i = 0; i < count; ++i) {
        effects.push_back(SceneChild(parent, name + " " + std::to_string(i))->AddComponent<Engine::ParticleSystem>());
    }
    return effects;
}

} // namespace

PackagingScene PackagingScene::Build() {
    PackagingScene scene;
    scene.root = Engine::GameObject::Create("Packaging");
    scene.stand = SceneChild(*scene.root, "Stand", {0.0f, -0.5f, 0.0f});
    auto animator = scene.stand->AddComponent<Engine::Animator>();
    // The same state that PackagingManager::ResetManager returns to.
    animator->Play("idle");

    auto ringAnchor = SceneChild(*scene.stand, "Ring anchor", {0.0f, 0.6f, 0.0f});
    // PackagingManager::Update turns the jewel towards this anchor's angles, so the tilt set here
    // is the one it is shown with.
    ringAnchor->GetTransform()->SetLocalEulerAngles({-20.0f, 0.0f, 0.0f});
    auto necklaceAnchor = SceneChild(*scene.stand, "Necklace anchor", {0.0f, 0.9f, 0.2f});
    necklaceAnchor->GetTransform()->SetLocalEulerAngles({-60.0f, 0.0f, 0.0f});
    auto ringBoxAnchor = SceneChild(*scene.stand, "Ring box anchor", {0.0f, 0.2f, 0.0f});
    auto necklaceBoxAnchor = SceneChild(*scene.stand, "Necklace box anchor", {0.0f, 0.1f, 0.2f});

    auto templates = SceneChild(*scene.root, "Box templates");
    templates->SetActive(false);

    auto manager = scene.root->AddComponent<PackagingManager>();
    manager->_mainAnimator = animator;
    // Ring first, necklace second, here and in the three lists below; PackagingManager picks by
    // that position, so swapping a pair would put a necklace on the ring's anchor or in its box.
    manager->_ringAnchorTargets = {ringAnchor->GetTransform(), necklaceAnchor->GetTransform()};
    manager->_boxAnchorTargets = {ringBoxAnchor->GetTransform(), necklaceBoxAnchor->GetTransform()};
    manager->_boxTemplates = {SceneChild(*templates, "Ring box"), SceneChild(*templates, "Necklace box")};
    manager->_vipBoxTemplates = {SceneChild(*templates, "VIP ring box"), SceneChild(*templates, "VIP necklace box")};
    manager->_regularBoomFxs = Effects(*scene.stand, "Boom fx", kRegularFxCount);
    manager->_vipBoomFxs = Effects(*scene.stand, "VIP boom fx", kVipFxCount);
    manager->_ringPositionSmoothTime = 0.3f;
    manager->_ringRotationSmoothTime = 0.3f;
    manager->_timeBeforeBoomFxs = 0.5f;
    manager->_timeToShow = 1.5f;
    scene.manager = manager;
    return scene;
}

} // namespace Tirvane::Packaging
