/*
 * Prepares the gem templates for polishing, then assembles the station around a SharpeningManager.
 * Templates get their cells and canvas first; after that come the ground, the pointer's hit point,
 * the tool with its tip, and the effects. The pivot and the draw source hang under the hit point,
 * while the tool is a separate child of the root, so that it can trail behind them smoothly.
 */
#include "game/sharpening/SharpeningScene.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "game/crafting/SceneChild.h"
#include "game/sharpening/ChildShaper.h"
#include "game/sharpening/SharpableObject.h"
#include "platform/painting/PaintCanvas.h"

#include <string>

namespace Tirvane::Sharpening {
namespace {

Engine::Ref<Engine::ParticleSystem> Effect(Engine::GameObject& parent, const std::string& name) {
    auto object = SceneChild(parent, name);
    object->AddComponent<Engine::ParticleSystemRenderer>();
    return object->AddComponent<Engine::ParticleSystem>();
}

void AddPolishCells(RockBehaviour& gem) {
    // Lets Build run again on the same templates: one that already has the marker gets no second
    // grid or canvas.
    if (gem.GetGameObject()->GetComponentInChildren<SharpableObject>(true)) return;
    auto cells = SceneChild(*gem.GetGameObject(), "Polish cells");
    cells->AddComponent<SharpableObject>();
    auto shaper = SceneChild(*cells, "Cells")->AddComponent<Shaper::ChildShaper>();
    shaper->_shape = Shaper::ChildShaper::Shape::RECTANGLE;
    shaper->_gridSize = {static_cast<float>(SharpeningScene::kGridColumns), static_cast<float>(SharpeningScene::kGridRows)};
    shaper->_rectSize = SharpeningScene::kCellSize;
    shaper->_cornerCount = SharpeningScene::kCornerCount;
    shaper->MakeShape();
    if (gem._stone) gem._stone->GetGameObject()->AddComponent<Platform::Painting::PaintCanvas>();
}

} // namespace

SharpeningScene SharpeningScene::Build(CraftingTemplates& templates, RockGenerator& rocks) {
    for (const auto& gem : templates.gems) AddPolishCells(*gem);

    SharpeningScene scene;
    scene.root = Engine::GameObject::Create("Sharpening");
    scene.root->GetTransform()->SetPosition({0.0f, kStandY, 0.0f});
    auto rockAnchor = SceneChild(*scene.root, "Rock anchor");

    // The box is 0.1 thick, so lowering its centre by a further 0.05 puts its top face at
    // -kGemRadius, level with the underside of a gem of that radius.
    scene.ground = SceneChild(*scene.root, "Ground", {0.0f, -kGemRadius - 0.05f, 0.0f});
    scene.ground->SetLayer(Engine::LayerMask::NameToLayer("Ground"));
    scene.ground->AddComponent<Engine::BoxCollider>()->SetSize({kGroundSize, 0.1f, kGroundSize});

    // The pivot and the tool's resting place follow the pointer's point.
    auto hitPoint = SceneChild(*scene.root, "Raycast hit point", {kRestX, -kGemRadius, 0.0f});
    // Polish casts its downward ray from here. A gem reaches 2 * kGemRadius above the hit point,
    // so a pivot lower than that would start the ray inside it.
    auto pivot = SceneChild(*hitPoint, "Offset pivot", {0.0f, kPivotHeight, 0.0f});
    // Measured from the hit point, which lies at -kGemRadius. With a radius of 1, a cell height of
    // 0.05 and a tool length of 2 this gives 3.05, so the tool sits at 2.05 and its downward tip
    // at 0.05, which is kCellHeight above the root.
    const float restHeight = kGemRadius + kCellHeight + kToolLength;
    auto drawSource = SceneChild(*hitPoint, "Draw source", {0.0f, restHeight, 0.0f});
    drawSource->GetTransform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});

    auto tool = SceneChild(*scene.root, "Polishing tool");
    // Starting in the draw source's pose leaves the smoothers nothing to catch up on at first.
    tool->GetTransform()->SetPosition(drawSource->GetTransform()->Position());
    tool->GetTransform()->SetRotation(drawSource->GetTransform()->Rotation());
    scene.tool = tool->GetTransform();
    scene.painter = tool->AddComponent<Platform::Painting::PointerPainter>();
    auto tip = SceneChild(*tool, "Tip", {0.0f, 0.0f, kToolLength});
    auto tipTrigger = tip->AddComponent<Engine::SphereCollider>();
    tipTrigger->SetRadius(kTipRadius);
    tipTrigger->SetIsTrigger(true);
    // Trigger contacts need a body on one side, and the cells are given just colliders. It is
    // kinematic so that the tip follows the tool instead of being moved by forces.
    auto tipBody = tip->AddComponent<Engine::Rigidbody>();
    tipBody->SetIsKinematic(true);
    tipBody->SetUseGravity(false);
    scene.tip = tip->AddComponent<SharpeningSphere>();

    auto fxHitPoint = SceneChild(*scene.root, "Fx hit point");
    auto toolHitPoint = SceneChild(*scene.root, "Tool hit point");

    scene.manager = scene.root->AddComponent<SharpeningManager>();
    SharpeningManager& m = *scene.manager;
    m._rockGenerator = Engine::Ref<RockGenerator>(&rocks);
    m._mousePainter = scene.painter;
    m._rockAnchor = rockAnchor->GetTransform();
    m._smoothTime = 0.2f;
    m._sharpFx = Effect(*fxHitPoint, "Sharp fx");
    m._sharpFxValidation = Effect(*scene.root, "Sharp fx validation");
    m._showingDuration = 1.0f;
    m._fxHitPoint = fxHitPoint->GetTransform();
    m._toolHitPoint = toolHitPoint->GetTransform();
    m._raycastHitPoint = hitPoint->GetTransform();
    m._raycastDrawSourcePoint = drawSource->GetTransform();
    m._toolHolder = scene.tool;
    // Half the class default of 0.1, so the tool trails the pointer more closely.
    m._toolPositionSmoothTime = 0.05f;
    m._toolRotationSmoothTime = 0.05f;
    m._goodFx = Effect(*scene.root, "Good fx");
    m._offsetPivot = pivot->GetTransform();
    return scene;
}

} // namespace Tirvane::Sharpening
