/*
 * Assembles the cutting station in code: it extends the rock and gem templates, creates the
 * station's objects and interface, and connects them to a CuttingManager. Build returns Refs to
 * the main parts, so a caller can reach them without searching the scene. At run time the buttons
 * call the manager directly, pointer events over the widgets block swipes, and
 * CutButtonsVisibility follows the interface animator.
 */
#include "game/cutting/CuttingScene.h"

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <memory>
#include <string>

namespace Tirvane::Cutting {
namespace {

Engine::Ref<Engine::GameObject> Child(Engine::GameObject& parent, const std::string& name) {
    auto child = Engine::GameObject::Create(name);
    child->GetTransform()->SetParent(parent.GetTransform(), false);
    return child;
}

Engine::Ref<Engine::ParticleSystem> Effect(Engine::GameObject& parent, const std::string& name) {
    auto object = Child(parent, name);
    // The renderer gives CuttingManager something to set a rock's or gem's material on.
    object->AddComponent<Engine::ParticleSystemRenderer>();
    return object->AddComponent<Engine::ParticleSystem>();
}

// The pointer over a piece of the station's interface starts no swipe.
void GuardsSwipes(Engine::GameObject& widget, const Engine::Ref<CuttingManager>& manager) {
    // The listeners hold their own copy of the Ref and test it, since the widget could still send
    // events after the manager is gone.
    auto trigger = widget.AddComponent<Engine::EventTrigger>();
    trigger->PointerEnter().AddListener([manager](const Engine::PointerEventData&) {
        if (manager) manager->OnEnterUi();
    });
    trigger->PointerExit().AddListener([manager](const Engine::PointerEventData&) {
        if (manager) manager->OnExitUi();
    });
}

} // namespace

void CutButtonsVisibility::Update() {
    if (!_uiAnimator || !_buttons) return;
    // Polls the state instead of being told, so each crossfade the manager makes to or from
    // "select" is followed without a call from there.
    const bool selecting = _uiAnimator->GetCurrentAnimatorStateInfo(0).IsName("select");
    if (_buttons->ActiveSelf() != selecting) _buttons->SetActive(selecting);
}

// Works in dependency order: templates first, then the cutter and the manager, and last the
// interface, whose listeners need the manager.
CuttingScene CuttingScene::Build(CraftingTemplates& templates, RockGenerator& rocks,
                                 Engine::Ref<Upgrades::PhaseUpgradeManager> upgrades) {
    CuttingScene scene;

    // The body: a unit cube, convex, one normal and texture coordinate per vertex, all in its first sub-mesh.
    templates.cutableRock->_rawRock->GetGameObject()->AddComponent<CutableObject>();
    for (const auto& gem : templates.gems) {
        auto hearth = Child(*gem->GetGameObject(), "Hearth");
        // Collider and SolidHearth must share one object, because SelectShape finds the
        // SolidHearth and asks its own object for the sphere.
        hearth->AddComponent<Engine::SphereCollider>()->SetRadius(kHearthRadius);
        hearth->AddComponent<SolidHearth>();
        if (gem->_dotsLine) Child(*gem->_dotsLine, "Guide");
    }

    auto station = Engine::GameObject::Create("Cutting station");
    scene.rockAnchor = Child(*station, "Rock anchor")->GetTransform();

    scene.laser = Child(*station, "Laser");
    // A wide, thin slab across the view, so that pointer rays beside the rock can still hit
    // something.
    scene.laser->AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vector3(20.0f, 20.0f, 0.01f));
    scene.laser->GetTransform()->SetPosition(Engine::Vector3(0.0f, 0.0f, 2.0f));
    // If the project lacks this layer the slab keeps its default one; the manager's mask for the
    // layer is then empty too.
    if (const std::int32_t layer = Engine::LayerMask::NameToLayer("Laser"); layer >= 0) scene.laser->SetLayer(layer);

    auto slicer = Child(*station, "Slicer");
    scene.mouseSlice = slicer->AddComponent<MouseSlice>();
    scene.mouseSlice->ObjectContainer = Child(*station, "Pieces")->GetTransform();

    scene.manager = station->AddComponent<CuttingManager>();
    auto& m = *scene.manager;
    m._cuttingPhaseUpgradeManager = std::move(upgrades);
    m._rockGenerator = Engine::Ref<RockGenerator>(&rocks);
    m._rockAnchor = scene.rockAnchor;
    m._mouseSlice = scene.mouseSlice;
    m._rockHitPoint = Child(*station, "Rock hit")->GetTransform();
    m._laserHitPoint = Child(*station, "Laser hit")->GetTransform();
    m._cutRockFx = Effect(*station, "Cut rock fx");
    m._lastHitFx = Effect(*station, "Last hit fx");
    m._goodFx = Effect(*station, "Good fx");
    // One entry per gem keeps each cut button's index valid for the lookup in SelectShape.
    for (std::size_t i = 0; i < templates.gems.size(); ++i) {
        // The uncut unit cube has volume 1, so a goal of 0.6 means slicing off 0.4 of it.
        m._shapeVolumeDatas.push_back(std::make_shared<ShapeVolumeData>(ShapeVolumeData{kTargetVolume}));
    }

    auto ui = Engine::GameObject::Create("Cutting interface");
    m._uiAnimator = ui->AddComponent<Engine::Animator>();
    m._uiAnimator->SetDefaultState(0, "idle");
    m._root = Child(*ui, "Swipe root")->GetTransform();
    m._target = Child(*ui, "Swipe target")->GetTransform();
    auto dot = Child(*ui, "Dot");
    m._dotTemplate = dot->AddComponent<Engine::RectTransform>();
    // The height matters beyond looks, as CreateDots takes its step from it.
    m._dotTemplate->SetSizeDelta(Engine::Vector2(10.0f, 10.0f));
    dot->AddComponent<Engine::Image>();
    dot->SetActive(false);
    m._offset = 5.0f;

    scene.cutButtons = Child(*ui, "Cut buttons");
    m._scrollRect = scene.cutButtons->AddComponent<Engine::ScrollRect>();
    // Without this, a press on a cut button would also begin a swipe across the rock.
    GuardsSwipes(*scene.cutButtons, scene.manager);
    for (std::size_t i = 0; i < templates.gems.size(); ++i) {
        auto button = Child(*scene.cutButtons, "Cut " + std::to_string(i))->AddComponent<Engine::Button>();
        const auto index = static_cast<std::int32_t>(i);
        // Captures the index by value, so each button keeps its own number after the loop ends.
        button->OnClick().AddListener([manager = scene.manager, index] {
            if (manager) manager->SelectShape(index);
        });
        scene.cutButtonList.push_back(button);
    }
    // Sits on the interface root and not on the buttons, so that switching them off leaves this
    // component's own object active to switch them on again.
    auto visibility = ui->AddComponent<CutButtonsVisibility>();
    visibility->_uiAnimator = m._uiAnimator;
    visibility->_buttons = scene.cutButtons;

    // A sibling of the cut buttons, not a child, so it is not hidden along with them after the
    // first cut.
    auto next = Child(*ui, "Next");
    m._bttnAnimator = next->AddComponent<Engine::Animator>();
    scene.nextButton = next->AddComponent<Engine::Button>();
    scene.nextButton->OnClick().AddListener([manager = scene.manager] {
        if (manager) manager->ClickNextBttn();
    });
    GuardsSwipes(*next, scene.manager);
    return scene;
}

} // namespace Tirvane::Cutting
