/*
 * Builds the melting and moulding part of the scene in code and returns references to what it
 * made. Build creates both stations first, so that each can be linked to the other, then fills in
 * their timings, anchors and effects. Two loops follow, one over the metals and one over the
 * shapes, adding the parts and the button for each number. Build does not start the stations:
 * their Init and StartStuff are left to the caller, and rely on the links made here.
 */
#include "game/molding/MeltAndMoldStations.h"

#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Toggle.h"

#include <functional>
#include <string>

namespace Tirvane::Molding {

namespace {

// Everything below the root is made through this helper, so each object has its parent before
// components are added.
Engine::Ref<Engine::GameObject> Child(const Engine::Ref<Engine::GameObject>& parent, const std::string& name) {
    auto child = Engine::GameObject::Create(name);
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    return child;
}

// The position is relative to the parent, so an anchor keeps its place in the station when the
// station is moved.
Engine::Ref<Engine::Transform> Anchor(const Engine::Ref<Engine::GameObject>& parent, const std::string& name,
                                      const Engine::Vector3& local) {
    auto anchor = Child(parent, name)->GetTransform();
    anchor->SetLocalPosition(local);
    return anchor;
}

Engine::Ref<Engine::ParticleSystem> Effect(const Engine::Ref<Engine::GameObject>& parent, const std::string& name) {
    return Child(parent, name)->AddComponent<Engine::ParticleSystem>();
}

// A panel that tells `enter` and `exit` when the pointer comes onto it or one of its buttons and leaves.
Engine::Ref<Engine::GameObject> Panel(const Engine::Ref<Engine::GameObject>& parent, const std::string& name,
                                      std::function<void()> enter, std::function<void()> exit) {
    auto panel = Child(parent, name);
    auto trigger = panel->AddComponent<Engine::EventTrigger>();
    // The callbacks are moved into the listeners, which outlive this call.
    trigger->PointerEnter().AddListener([enter = std::move(enter)](const Engine::PointerEventData&) { enter(); });
    trigger->PointerExit().AddListener([exit = std::move(exit)](const Engine::PointerEventData&) { exit(); });
    return panel;
}

// A choice button of `list` that calls `choose` with its number.
Engine::Ref<Upgrades::UpgradeBttnBehaviour> ChoiceButton(const Engine::Ref<Engine::GameObject>& parent,
                                                         const Engine::Ref<Upgrades::PhaseUpgradeManager>& list,
                                                         std::int32_t index,
                                                         std::function<void(std::int32_t)> choose) {
    // The name joins the parent's name and the number, as in "Metal buttons 2".
    auto object = Child(parent, parent->Name() + " " + std::to_string(index));
    auto button = object->AddComponent<Upgrades::UpgradeBttnBehaviour>();
    button->_mainAnimator = object->AddComponent<Engine::Animator>();
    button->_bookIcon = Child(object, "Book mark");
    object->AddComponent<Engine::Toggle>();
    // The number is captured by value, so each button keeps its own after the building loop has
    // moved on.
    object->AddComponent<Engine::Button>()->OnClick().AddListener([choose = std::move(choose), index] { choose(index); });
    // Buttons join the list in call order, so the loops in Build must count upwards for the order
    // to follow the numbers.
    list->_upgradeBttns.push_back(button);
    return button;
}

// One shader, made on the first call, serves all looks; the material is new each time, so changing
// one metal's look leaves the others alone.
std::shared_ptr<Engine::Material> Look(const std::string& name) {
    static const auto shader = std::make_shared<Engine::Shader>("Standard");
    auto material = std::make_shared<Engine::Material>(shader);
    material->SetName(name);
    return material;
}

// A list without upgrade data counts as zero, so its loop in Build adds nothing. The list itself
// must be set.
std::int32_t CountOf(const Engine::Ref<Upgrades::PhaseUpgradeManager>& list) {
    return list->_upgradeData ? static_cast<std::int32_t>(list->_upgradeData->levelMilestones.size()) : 0;
}

} // namespace

// The metals and shapes lists must be set, since they are read here, while the order panel may be
// null. The result holds references to the scene objects, so returning it by value does not
// rebuild them.
MeltAndMoldStations MeltAndMoldStations::Build(const Engine::Ref<Upgrades::PhaseUpgradeManager>& metals,
                                               const Engine::Ref<Upgrades::PhaseUpgradeManager>& shapes,
                                               const Engine::Ref<RingGenerator>& rings,
                                               const Engine::Ref<Ringbook::RingOrderManager>& orders,
                                               const Values& values) {
    MeltAndMoldStations s;
    s.root = Engine::GameObject::Create("Melting and moulding");
    const auto meltingObject = Child(s.root, "Melting");
    const auto moldingObject = Child(s.root, "Moulding");
    s.melting = meltingObject->AddComponent<Melting::MeltingManager>();
    s.molding = moldingObject->AddComponent<MoldingManager>();
    auto& melting = *s.melting;
    auto& molding = *s.molding;
    // The button and panel callbacks capture these references by value. Capturing the local result
    // or the plain references above would leave them dangling once Build returns.
    const Engine::Ref<Melting::MeltingManager> meltingRef = s.melting;
    const Engine::Ref<MoldingManager> moldingRef = s.molding;

    // The melting station needs this link as soon as a metal is selected, because
    // SelectRingMaterial passes the number on.
    melting._moldingManager = s.molding;
    melting._moldingColorPhaseUpgradeManager = metals;
    melting._duration = values.meltDuration;
    melting._rockSmoothTime = values.rockSmoothTime;
    melting._rockAnchor = Anchor(meltingObject, "Gem place", Engine::Vector3(-1.0f, 0.5f, 0.0f));
    melting._bowlAnimator = Child(meltingObject, "Bowl")->AddComponent<Engine::Animator>();
    melting._goodFx = Effect(meltingObject, "Good");

    molding._moldingShapePhaseUpgradeManager = shapes;
    molding._meltingManager = s.melting;
    molding._ringGenerator = rings;
    molding._ringOrderManager = orders;
    molding._duration = values.moldDuration;
    molding._rockSmoothTime = values.rockSmoothTime;
    molding._ringSmoothTime = values.ringSmoothTime;
    molding._showingDuration = values.showingDuration;
    molding._rockAnchor = Anchor(moldingObject, "Gem place", Engine::Vector3(-1.0f, 0.5f, 0.0f));
    const auto bowl = Child(moldingObject, "Bowl");
    molding._bowlAnimator = bowl->AddComponent<Engine::Animator>();
    molding._bowlMeshRenderer = bowl->AddComponent<Engine::MeshRenderer>();
    molding._planeMeshRenderer = Child(bowl, "Lava plane")->AddComponent<Engine::MeshRenderer>();
    molding._moltedMetal = Child(bowl, "Metal surface")->GetTransform();
    // The empty place comes first and the full one second, 0.6 higher.
    molding._moltedMetalAnchors = {Anchor(bowl, "Surface empty", Engine::Vector3(0.0f, -0.4f, 0.0f)),
                                   Anchor(bowl, "Surface full", Engine::Vector3(0.0f, 0.2f, 0.0f))};
    // First where the ring appears, then where it goes: 1.5 to the side and 0.5 up.
    molding._ringAnchors = {Anchor(moldingObject, "Ring out", Engine::Vector3(0.0f, 0.3f, 0.0f)),
                            Anchor(moldingObject, "Ring place", Engine::Vector3(1.5f, 0.8f, 0.0f))};
    // Same order as for the ring; the necklace's final place is 0.4 higher than the ring's.
    molding._necklaceAnchors = {Anchor(moldingObject, "Necklace out", Engine::Vector3(0.0f, 0.4f, 0.0f)),
                                Anchor(moldingObject, "Necklace place", Engine::Vector3(1.5f, 1.2f, 0.0f))};
    molding._ringMoldedFx = Effect(moldingObject, "Molded");
    molding._smokeFx = Effect(moldingObject, "Smoke");
    molding._successFx = Effect(moldingObject, "Success");

    const auto ingots = Child(meltingObject, "Ingots");
    const auto streams = Child(moldingObject, "Streams");
    // Made before the loop, because the metal buttons become its children.
    s.metalPanel = Panel(
        s.root, "Metal buttons", [meltingRef] { meltingRef->OnEnterUi(); }, [meltingRef] { meltingRef->OnExitUi(); });
    // Each pass adds one ingot, lava look, stream and button, so one number finds a metal in all
    // four lists. With three milestones the numbers are 0 to 2, and button 2 calls
    // SelectRingMaterial(2), which shows only the ingot at position 2. A part added outside this
    // loop would shift that match.
    for (std::int32_t metal = 0; metal < CountOf(metals); ++metal) {
        const std::string number = std::to_string(metal);
        melting._ingotsSceneObjects.push_back(Child(ingots, "Ingot " + number));
        s.lavaMaterials.push_back(Look("Lava " + number));
        molding._poorLavaFxs.push_back(Effect(streams, "Stream " + number));
        s.metalButtons.push_back(ChoiceButton(s.metalPanel, metals, metal,
                                              [meltingRef](std::int32_t i) { meltingRef->SelectRingMaterial(i); }));
    }
    // Copied after the loop, when the list is full. The copy shares the materials, so a change to
    // one shows through both lists.
    molding._lavaMaterials = s.lavaMaterials;

    const auto molds = Child(moldingObject, "Moulds");
    s.shapePanel = Panel(
        s.root, "Shape buttons", [moldingRef] { moldingRef->OnEnterUi(); }, [moldingRef] { moldingRef->OnExitUi(); });
    // Both grids sit under the shape panel, so one pair of enter and exit callbacks covers rings
    // and necklaces.
    const auto ringGrid = Child(s.shapePanel, "Ring shapes");
    const auto necklaceGrid = Child(s.shapePanel, "Necklace shapes");
    // The ring grid is entry 0 and the necklace grid entry 1.
    molding._mountGrids = {ringGrid->AddComponent<Engine::CanvasGroup>(),
                           necklaceGrid->AddComponent<Engine::CanvasGroup>()};
    for (std::int32_t shape = 0; shape < CountOf(shapes); ++shape) {
        molding._molds.push_back(Child(molds, "Mould " + std::to_string(shape)));
        // Only the parent depends on the jewel type; the number runs on across both grids. With
        // six shapes, 0 to 3 go to the ring grid and 4 and 5 to the necklace grid, and the first
        // necklace button still calls SelectRingShape(4), matching its mould's position.
        s.shapeButtons.push_back(ChoiceButton(RingGenerator::IsRing(shape) ? ringGrid : necklaceGrid, shapes, shape,
                                              [moldingRef](std::int32_t i) { moldingRef->SelectRingShape(i); }));
    }

    // The link back from the order panel is made only when there is a panel; the station's own
    // link to it was set above, null or not.
    if (orders) orders->_moldingManager = s.molding;
    return s;
}

} // namespace Tirvane::Molding
