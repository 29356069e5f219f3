/*
 * Builds the whole workshop scene in code: BuildWorkshop creates the objects, adds their
 * components, points the components' fields at one another and returns a WorkshopScene with the
 * handles the caller needs. Order matters, because the wallet, the input manager and the unlock
 * lists are passed into later builders, and the wallet gets its own references back once those
 * exist. Stations are built first and then shifted to far-apart places, and their camera anchors
 * are computed from the same constants. A press finds a button by name, and its action calls a
 * manager, raises an event through the input manager or sets a click event that a manager polls.
 */
#include "app/GameScene.h"

#include "devtools/console/ConsoleDisplayer.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationController.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ads/AdsController.h"
#include "game/ads/BannerDisplayController.h"
#include "game/ads/NoAdsBehaviour.h"
#include "game/analytics/AnalJewels.h"
#include "game/crafting/JewelGenerator.h"
#include "game/crafting/RingGenerator.h"
#include "game/crafting/RockGenerator.h"
#include "game/customers/CustomerManager.h"
#include "game/ringbook/RingAnchorBehaviour.h"
#include "game/ringbook/RingOrderManager.h"
#include "game/ringbook/RingSlotBehaviour.h"
#include "game/ringbook/RingbookManager.h"
#include "game/sharpening/SharpeningScene.h"
#include "game/ui/ClickData.h"
#include "game/ui/ClickEvent.h"
#include "game/ui/LevelUpPopup.h"
#include "game/ui/NecklaceUnlockPopup.h"
#include "game/ui/TooltipController.h"
#include "game/ui/UiManager.h"
#include "game/upgrades/PhaseUpgradeManager.h"
#include "game/upgrades/UpgradeBttnBehaviour.h"
#include "game/upgrades/UpgradeData.h"
#include "game/vip/VipManager.h"
#include "game/wallet/PlayerWallet.h"
#include "game/workshop/CameraBehaviour.h"
#include "game/workshop/DisplayUnit.h"
#include "game/workshop/DisplayUnitBehaviour.h"
#include "game/workshop/StoreAnimator.h"
#include "game/workshop/StorePopupButtons.h"
#include "game/workshop/WorkshopAnimator.h"
#include "game/workshop/WorkshopUpgraderManager.h"
#include "platform/console/ConsoleWindow.h"
#include "platform/console/DebugConsole.h"
#include "platform/console/FpsCounter.h"
#include "platform/localisation/LocalisedText.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Jewel::App {

namespace {

using Engine::GameObject;
using Engine::Ref;
using InputEvent = Tirvane::Workshop::WorkshopInputManager::InputEvent;

// Where the main camera looks from in the home view and the store.
const Engine::Vector3 kCameraPosition{0.0f, 0.0f, -10.0f};
// A narrow view: seen from afar, the polishing cells lie almost where the tool's ray from above meets them.
constexpr float kCameraFieldOfView = 15.0f;
// Every station has its own place, so that one station's pieces never show in another's view. The polishing
// and the setting stations both lie on a "Ground" surface; their places also keep either out of the other's rays.
// Digging stays where it is built: its heaps lie along x around the origin.
const Engine::Vector3 kCuttingPlace{1000.0f, 0.0f, 0.0f};
// Added to the position the station was built with, like the other places. The station views
// further down use the same constants, so changing one moves the station and its camera anchor
// together.
const Engine::Vector3 kPolishingOffset{5000.0f, 0.0f, 0.0f};
// One place for two phases: melting and moulding are built under a single root and are moved as
// one.
const Engine::Vector3 kMeltAndMoldPlace{2000.0f, 0.0f, 0.0f};
// On the negative side, which leaves 7000 units along x between this station and the polishing
// one, the two that share the "Ground" surface.
const Engine::Vector3 kSettingPlace{-2000.0f, 0.0f, 0.0f};
const Engine::Vector3 kPackagingPlace{3000.0f, 0.0f, 0.0f};

// A station's camera anchor: what it looks at, how much of it fills the view's height, and from which side.
struct StationView {
    // In world coordinates, after the station has been moved, so it has to include the station's
    // place.
    Engine::Vector3 centre;
    // In world units at the centre's distance. A larger height puts the camera farther away, since
    // the field of view stays the same.
    float height;
    // True puts the anchor on the +y side, pitched down by 90 degrees; false puts it on the -z
    // side with its rotation left alone.
    bool fromAbove;
};

// Works out how far back the camera must stand for the wanted height to fill the view, then leaves
// an empty object there. It relies on the main camera using kCameraFieldOfView: a different angle
// on the camera would make the framing wrong.
Ref<Engine::Transform> CameraAnchor(const std::string& name, const StationView& view) {
    // Half the height divided by the tangent of half the angle, with degrees turned into radians.
    // For the digging view, height 4 gives 2 / tan(7.5°) = 2 / 0.1317, about 15.2, so its anchor
    // stands at (0, 0.4, -15.2). For the polishing view, 0.75 gives about 2.85 above the gem.
    const float distance = view.height * 0.5f / std::tan(kCameraFieldOfView * 0.5f * 3.14159265f / 180.0f);
    // The side view backs off along -z, the side kCameraPosition is on too, so an unturned anchor
    // already faces its station.
    const Engine::Vector3 from = view.fromAbove ? Engine::Vector3(0.0f, distance, 0.0f)
                                                : Engine::Vector3(0.0f, 0.0f, -distance);
    auto anchor = GameObject::Create(name);
    anchor->GetTransform()->SetPosition(view.centre + from);
    // Looking down, the screen's up is the far side (+z).
    if (view.fromAbove) anchor->GetTransform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    return Ref<Engine::Transform>(anchor->GetTransform());
}

// Shifts relative to the current position instead of setting it, so whatever position the builder
// gave the root is kept. Calling it twice on one root would move it twice.
void MoveBy(const Ref<GameObject>& root, const Engine::Vector3& offset) {
    root->GetTransform()->SetPosition(root->GetTransform()->Position() + offset);
}
// Shared by the camera's position and rotation smoothing, so that moving and turning keep the same
// pace on the way to a station.
constexpr float kCameraSmoothTime = 0.3f;
// The crafting phases, from digging to packaging.
constexpr int kPhaseCount = 7;
// The most entries a ring-book page holds.
constexpr int kBookSlots = 32;

// Makes a new object holding one component. It does not look for an existing object of that name,
// so code that needs a second component on the same object must go through the returned
// component's GetGameObject().
template <class T>
Ref<T> Widget(const std::string& name) {
    return GameObject::Create(name)->AddComponent<T>();
}

// A text whose wording comes from localisation. The plain Text is added first, so the object
// already has one when the LocalisedText joins it.
Ref<Platform::Localisation::LocalisedText> LocalisedWidget(const std::string& name) {
    const auto object = GameObject::Create(name);
    object->AddComponent<Engine::Text>();
    return object->AddComponent<Platform::Localisation::LocalisedText>();
}

// Numbers the objects from 0, so "PhaseFailed" with a count of 2 gives "PhaseFailed 0" and
// "PhaseFailed 1", and the position in the list equals the number in the name. A count of 0 gives
// an empty list. Passing false makes them start hidden, as the phase marks do.
std::vector<Ref<GameObject>> Objects(const std::string& prefix, int count, bool active = true) {
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < count; ++i) {
        objects.push_back(GameObject::Create(prefix + " " + std::to_string(i)));
        objects.back()->SetActive(active);
    }
    return objects;
}

// Sets a position only. A camera sent here keeps the default rotation, unlike CameraAnchor, which
// can also turn the anchor.
Ref<Engine::Transform> Anchor(const std::string& name, const Engine::Vector3& position) {
    const auto object = GameObject::Create(name);
    object->GetTransform()->SetPosition(position);
    return Ref<Engine::Transform>(object->GetTransform());
}

// For animators that need a named state from the start; the workshop, the interface and the order
// bubble begin in "idle" this way.
Ref<Engine::Animator> AnimatorWithState(const Ref<GameObject>& object, const std::string& state) {
    const auto animator = object->AddComponent<Engine::Animator>();
    animator->SetDefaultState(0, state);
    return animator;
}

// The debug console, its open button and frame counter, shown while the displayer allows it; the open button
// asks the displayer, which opens the console for staff only.
void BuildDebugConsole() {
    Widget<Platform::Console::ConsoleWindow>("Debug Console");
    // The name is taken from the console's own constant, so that a rename there carries over to
    // this object.
    const auto openButton = GameObject::Create(Platform::Console::DebugConsole::kOpenButtonObjectName);
    openButton->AddComponent<Engine::Text>()->SetText("Log");
    const auto counter = GameObject::Create("FPS Counter");
    counter->AddComponent<Engine::Text>();
    counter->AddComponent<Platform::Console::FpsCounter>();

    const auto displayer = Widget<ConsoleDisplayer>("Console Displayer");
    // The event is held by pointer and has to exist before AddListener goes through it. Assigning
    // a new one later would drop the listener added below.
    displayer->OnActivateConsoleEvent = std::make_shared<Engine::SerializableEvent<bool>>();
    // Both objects are tested separately, so if one is gone the other is still switched.
    displayer->OnActivateConsoleEvent->AddListener([openButton, counter](bool shown) {
        if (openButton != nullptr) openButton->SetActive(shown);
        if (counter != nullptr) counter->SetActive(shown);
    });
    // Added after the displayer exists, because the action captures it. The button does not open
    // the console window directly, which keeps the displayer's check in the path of each press.
    openButton->AddComponent<Engine::Button>()->OnClick().AddListener([displayer] {
        if (displayer != nullptr) displayer->OpenConsole();
    });
}

// Collects the scene's buttons by name.
class Buttons {
public:
    // Keeps a reference to the scene, so this object must not outlive it. The button actions
    // capture what they need themselves and do not refer back to this collector.
    explicit Buttons(WorkshopScene& scene) : scene_(scene) {}

    // A button on the object (created when not given) that runs `action`.
    Ref<Engine::Button> Add(const std::string& name, std::function<void()> action, Ref<GameObject> object = {}) {
        // Passing an object puts the button on something that already has another role, such as an
        // animated panel or an arrow. The name is then just the lookup key and may differ from the
        // object's own: "BookPreviousPageButton" sits on "BookPreviousPage".
        if (object == nullptr) object = GameObject::Create(name);
        const auto button = object->AddComponent<Engine::Button>();
        button->OnClick().AddListener(std::move(action));
        // Names must be unique. A second button with the same name takes over the entry, and the
        // first can no longer be pressed by name, although it keeps its action on its own object.
        scene_.buttons[name] = button;
        return button;
    }
    // A home or store button: it raises its event through the input manager.
    Ref<Engine::Button> Raise(const std::string& name, InputEvent event, std::int32_t unit = 0,
                              Ref<GameObject> object = {}) {
        // Made once for each button and shared with its action, so every press sends the same data
        // object. A receiver that changed it would change later presses too.
        auto data = std::make_shared<Tirvane::Ui::ClickData>();
        data->_inputEvent = event;
        data->_displayUnitIndex = unit;
        return Add(
            name,
            [input = scene_.input, data] {
                // The input manager was copied into the action when the button was made. If it is
                // empty by the time of the press, the press does nothing.
                if (input) input->CallEvent(data);
            },
            std::move(object));
    }
    // A polled button: it sets its click event.
    std::shared_ptr<Tirvane::Ui::ClickEvent> Clicks(const std::string& name, Ref<GameObject> object = {}) {
        // Shared between the button's action, which sets it, and the manager that receives the
        // return value and reads it in its own time. The press itself therefore runs no game
        // logic.
        auto event = std::make_shared<Tirvane::Ui::ClickEvent>();
        Add(name, [event] { event->Click(); }, std::move(object));
        return event;
    }

private:
    // A reference, so buttons land directly in the scene that BuildWorkshop returns.
    WorkshopScene& scene_;
};

// The level-up state swaps the unit's models and plays the effect halfway through.
std::shared_ptr<Engine::AnimationController> UnitAnimations() {
    // The clip lasts 1.0, so both events fall at its middle. They are added with the swap first,
    // and their names have to match what the unit's components respond to.
    auto clip = std::make_shared<Engine::AnimationClip>("level_up", 1.0f);
    clip->AddEvent({0.5f, "Swap"});
    clip->AddEvent({0.5f, "PlayFx"});
    auto controller = std::make_shared<Engine::AnimationController>("DisplayUnit");
    // The state's name must stay equal to the _animationName given to each display unit in
    // BuildStore, or levelling up would ask for a state that has no clip.
    controller->SetStateClip("level_up", clip);
    return controller;
}

// Fills the VIP meter, which is shown twice, on the panel and on the side bar. The paired text and
// slider lists keep the panel at index 0 and the side bar at index 1.
Ref<Tirvane::Vip::VipManager> BuildVipMeter(const Ref<Tirvane::AdsController>& ads, Buttons& buttons) {
    const auto object = GameObject::Create("VipManager");
    const auto vip = object->AddComponent<Tirvane::Vip::VipManager>();
    vip->_adsController = ads;
    vip->_mainAnimator = object->AddComponent<Engine::Animator>();
    vip->_sideBarAnimator = Widget<Engine::Animator>("VipSideBar");
    vip->_valuePerRingField = Widget<Engine::Text>("VipValuePerRing");
    vip->_boostValueField = Widget<Engine::Text>("VipBoostValue");
    vip->_progressField = {Widget<Engine::Text>("VipPanelProgress"), Widget<Engine::Text>("VipSideBarProgress")};
    vip->_progressSlider = {Widget<Engine::Slider>("VipPanelSlider"), Widget<Engine::Slider>("VipSideBarSlider")};
    // The animator comes first so that the button can be put on the same object and the two act as
    // one.
    const auto panelBoost = Widget<Engine::Animator>("VipBoostButton");
    vip->_buyVipBoostClickEvent = buttons.Clicks("VipBoostButton", panelBoost->GetGameObject());
    vip->_skipVipBoostClickEvent = buttons.Clicks("VipSkipButton");
    vip->_continueClickEvent = buttons.Clicks("VipContinueButton");
    // The order counts: BuildWorkshop takes index 1 to put the home button on that animator's
    // object, so swapping the two would give the panel's object the home button as well.
    vip->_rwdBttns = {panelBoost, Widget<Engine::Animator>("HomeVipBoostButton")};
    return vip;
}

Ref<Tirvane::Workshop::WorkshopUpgraderManager> BuildStore(const Ref<Tirvane::PlayerWallet>& wallet,
                                                           const Ref<Tirvane::AdsController>& ads,
                                                           const Ref<Tirvane::WorkshopCamera::CameraBehaviour>& camera,
                                                           Buttons& buttons) {
    using Tirvane::Workshop::WorkshopUpgraderManager;
    using Tirvane::Workshop::DisplayUnits::DisplayUnit;
    // Each display unit built here appears in parallel lists on the store, and its index in them
    // is what its button sends. The popup's fields are shared by all the units, as there is one
    // popup for the whole store.
    const auto store = Widget<WorkshopUpgraderManager>("WorkshopUpgraderManager");
    store->_adsController = ads;
    store->_playerWallet = wallet;
    store->_cameraBehaviour = camera;
    // The same position as the home anchor, so going from home to the store does not shift the
    // camera; opening a unit uses that unit's own anchor.
    store->_cameraAnchor = Anchor("StoreCameraAnchor", kCameraPosition);
    const auto workshop = GameObject::Create("WorkshopAnimator");
    store->_workshopAnimator = workshop->AddComponent<Tirvane::Workshop::WorkshopAnimator>();
    // Two different things share the name: the outer field is the game's WorkshopAnimator, the
    // inner one the engine animator it drives. Both sit on one object.
    store->_workshopAnimator->_workshopAnimator = AnimatorWithState(workshop, "idle");
    store->_notificationBttn = Widget<Engine::CanvasGroup>("StoreNotification");
    store->_tutoAnimator = Widget<Engine::Animator>("StoreTuto");
    store->_popupAnimator = Widget<Engine::Animator>("DisplayUnitPopup");
    store->_displayUnitName = LocalisedWidget("DisplayUnitName");
    store->_iconImg = Widget<Engine::Image>("DisplayUnitIcon");
    store->_currentLevelField = Widget<Engine::Text>("DisplayUnitCurrentLevel");
    store->_nextLevelField = Widget<Engine::Text>("DisplayUnitNextLevel");
    store->_currentBonusField = Widget<Engine::Text>("DisplayUnitCurrentBonus");
    store->_nextBonusField = Widget<Engine::Text>("DisplayUnitNextBonus");
    store->_maxBonusField = Widget<Engine::Text>("DisplayUnitMaxBonus");
    store->_priceField = Widget<Engine::Text>("DisplayUnitPrice");
    store->_buyBttnsAnimator = Widget<Engine::Animator>("DisplayUnitBuyButtons");
    store->_rwdBttnAnimator = Widget<Engine::Animator>("DisplayUnitRwdButton");
    store->_cashBttnAnimator = Widget<Engine::Animator>("DisplayUnitCashButton");

    // One controller serves all the units, since they level up with the same clip.
    const auto animations = UnitAnimations();
    for (const auto path : WorkshopUpgraderManager::kDisplayUnitPaths) {
        const auto data = DisplayUnit::Load(path);
        // A unit whose data cannot be loaded is left out altogether, with no empty entry in the
        // lists.
        if (!data) continue;
        const auto object = GameObject::Create("DisplayUnit " + data->unitName);
        const auto animator = object->AddComponent<Engine::Animator>();
        animator->SetController(animations);
        const auto storeAnimator = object->AddComponent<Tirvane::Workshop::StoreAnimator>();
        const auto unit = object->AddComponent<Tirvane::Workshop::DisplayUnits::DisplayUnitBehaviour>();
        unit->_mainAnimator = animator;
        unit->_bttnAnimator = Widget<Engine::Animator>("DisplayUnitButton " + data->unitName);
        unit->_animationName = "level_up";
        unit->_storeAnimator = storeAnimator;
        unit->_displayUnitData = data;
        unit->_cameraAnchor = Anchor("DisplayUnitCameraAnchor " + data->unitName, kCameraPosition);
        // One model for each level, pushed in level order, so that the level number is the index
        // into _levelModels.
        for (std::size_t level = 0; level < data->levels.size(); ++level) {
            unit->_levelModels.push_back(
                GameObject::Create("DisplayUnitModel " + data->unitName + " " + std::to_string(level)));
        }
        // Taken from the list's size before the push instead of from the path's position, so that
        // indices have no gaps. If the second path failed to load, the third path's unit would get
        // index 1 and its button would send 1.
        const auto index = static_cast<std::int32_t>(store->displayUnits.size());
        store->displayUnits.push_back(unit);
        const auto show = Widget<Engine::Animator>("ShowDisplayUnitButton " + data->unitName);
        // Pushed once per unit, right after the unit itself, so that entry i here belongs to
        // displayUnits[i].
        store->_showBttnAnimators.push_back(show);
        buttons.Raise("ShowDisplayUnitButton " + data->unitName, InputEvent::SHOW_BENCH_UI, index, show->GetGameObject());
    }

    // The three popup buttons are created with empty actions so that they can be found by name;
    // Bind then receives them together with the store to connect them.
    const auto close = buttons.Add("DisplayUnitCloseButton", [] {});
    const auto cash = buttons.Add("DisplayUnitCashButtonPress", [] {});
    const auto rwd = buttons.Add("DisplayUnitRwdButtonPress", [] {});
    Tirvane::Workshop::StorePopupButtons::Bind(store, *close, *cash, *rwd);
    return store;
}

// Builds the part the two popups share. Popup must offer _mainAnimator, _currentLevel, _nextLevel,
// _newUnlockImg and Close(); fields that only one popup has are filled by the caller. Child names
// start with the popup's name, as in "LevelUpPopupCloseButton".
template <class Popup>
Ref<Popup> BuildPopup(const std::string& name, Buttons& buttons) {
    const auto object = GameObject::Create(name);
    const auto popup = object->template AddComponent<Popup>();
    popup->_mainAnimator = object->template AddComponent<Engine::Animator>();
    popup->_currentLevel = Widget<Engine::Text>(name + "CurrentLevel");
    popup->_nextLevel = Widget<Engine::Text>(name + "NextLevel");
    popup->_newUnlockImg = Widget<Engine::Image>(name + "Image");
    buttons.Add(name + "CloseButton", [popup] {
        if (popup) popup->Close();
    });
    return popup;
}

Ref<Tirvane::Upgrades::PhaseUpgradeManager> UnlockList(const std::string& name, std::string_view path,
                                                       const Ref<Tirvane::PlayerWallet>& wallet) {
    const auto list = Widget<Tirvane::Upgrades::PhaseUpgradeManager>(name);
    list->_upgradeData = Tirvane::Upgrades::UpgradeData::Load(path);
    // Failed loading leaves an empty set of upgrades instead of a null pointer, so code that reads
    // the list need not test for it.
    if (!list->_upgradeData) list->_upgradeData = std::make_shared<Tirvane::Upgrades::UpgradeData>();
    list->_playerWallet = wallet;
    return list;
}

// The order panel of the crafting screen: the ordered jewel, the phase marks and the two backgrounds.
Ref<Tirvane::Ringbook::RingOrderManager> BuildOrders(const Ref<Tirvane::Ringbook::RingbookManager>& book,
                                                     const Ref<Tirvane::Upgrades::PhaseUpgradeManager>& cuts,
                                                     const Ref<Tirvane::Upgrades::PhaseUpgradeManager>& shapes,
                                                     const Ref<Tirvane::Upgrades::PhaseUpgradeManager>& metals) {
    using Tirvane::Ringbook::RingOrderManager;
    const auto object = GameObject::Create("RingOrderManager");
    const auto orders = object->AddComponent<RingOrderManager>();
    orders->_ringbookManager = book;
    orders->_cuttingPhaseUpgradeManager = cuts;
    orders->_moldingShapePhaseUpgradeManager = shapes;
    orders->_moldingColorPhaseUpgradeManager = metals;
    orders->_mainAnimator = object->AddComponent<Engine::Animator>();
    // Ring part at index 0, necklace part at index 1. The book slots, the customer's bubble, the
    // tooltip and the sale anchors keep the same order, so a change has to be made in all of them.
    orders->_jewelTypeHolders = {GameObject::Create("OrderRingPart"), GameObject::Create("OrderNecklacePart")};
    orders->_finalRingRocks = {Widget<Engine::Image>("OrderGem")};
    orders->_finalRingRings = {Widget<Engine::Image>("OrderJewel")};
    orders->_ringMaterial = Widget<Engine::Image>("OrderMetal");
    orders->_ringShape = Widget<Engine::Image>("OrderShape");
    // One image per shape, in the templates' shape order, so that the shape number picks the
    // image.
    for (int shape = 0; shape < Tirvane::CraftingTemplates::kShapeCount; ++shape) {
        orders->_uiChoiceImgs.push_back(Widget<Engine::Image>("OrderShapeChoice " + std::to_string(shape)));
    }
    orders->_toFindRockImg = Widget<Engine::Image>("OrderRockToFind");
    orders->_rawRockImg = Widget<Engine::Image>("OrderRawRock");
    orders->_toCutRockPatternImg = Widget<Engine::Image>("OrderCutPattern");
    orders->_sharpenedRockImg = Widget<Engine::Image>("OrderSharpenedRock");
    // Counted with RingOrderManager's own kPhaseCount, not this file's constant of the same name.
    // Both sets of marks start hidden, as no phase has been judged yet.
    orders->_validatedComponents = Objects("PhaseValidated", RingOrderManager::kPhaseCount, false);
    orders->_failedComponents = Objects("PhaseFailed", RingOrderManager::kPhaseCount, false);
    orders->_regularBgSceneObject = GameObject::Create("RegularBackground");
    orders->_vipBgSceneObject = GameObject::Create("VipBackground");
    return orders;
}

Ref<Tirvane::Ringbook::RingbookManager> BuildBook(const Ref<Tirvane::PlayerWallet>& wallet, const Ref<Engine::Camera>& camera,
                                                  Buttons& buttons) {
    using Tirvane::Ringbook::RingbookManager;
    const auto object = GameObject::Create("RingbookManager");
    // Switched off while it is being filled, so that the book does not come to life with its
    // slots, cameras and fields still empty. It is switched on again at the end of this function.
    object->SetActive(false);
    const auto book = object->AddComponent<RingbookManager>();
    book->_playerWallet = wallet;
    // Slot i and anchor i belong together: the slot holds the pictures and buttons of an entry,
    // the anchor its place, animator and effect. Both lists grow once per turn and must stay the
    // same length.
    for (int i = 0; i < kBookSlots; ++i) {
        const std::string name = "BookSlot " + std::to_string(i);
        const auto slot = Widget<Tirvane::Ringbook::RingSlotBehaviour>(name);
        slot->_jewelTypeHolders = {GameObject::Create(name + " Ring"), GameObject::Create(name + " Necklace")};
        slot->_ringImgs = {Widget<Engine::Image>(name + " Jewel")};
        slot->_rockImgs = {Widget<Engine::Image>(name + " Gem")};
        slot->_unlockBttnSceneObject = GameObject::Create(name + " Unlock");
        slot->_collectBttnSceneObject = GameObject::Create(name + " Collect");
        slot->_unknownSceneObject = GameObject::Create(name + " Unknown");
        // The button sits on the slot's collect object itself, so it is shown and hidden together
        // with it.
        buttons.Add(name + " CollectButton", [slot] {
            if (slot) slot->ClickCollect();
        }, slot->_collectBttnSceneObject);
        book->ringSlotBehaviours.push_back(slot);

        const auto anchor = Widget<Tirvane::Ringbook::RingAnchorBehaviour>("BookAnchor " + std::to_string(i));
        anchor->ringAnimator = anchor->GetGameObject()->AddComponent<Engine::Animator>();
        anchor->ringAnchor = Ref<Engine::Transform>(anchor->GetGameObject()->GetTransform());
        anchor->collectFx = anchor->GetGameObject()->AddComponent<Engine::ParticleSystem>();
        book->_ringSlots.push_back(anchor);
    }
    book->_mainCamera = camera;
    book->_bookCamera = Widget<Engine::Camera>("BookCamera");
    // The book starts closed: its camera is off and its canvas lets presses through to the home
    // view behind it.
    book->_bookCamera->SetEnabled(false);
    book->_bookCanvasGroup = Widget<Engine::CanvasGroup>("BookCanvas");
    book->_bookCanvasGroup->SetBlocksRaycasts(false);
    book->_titleField = LocalisedWidget("BookTitle");
    book->_priceFields = {Widget<Engine::Text>("BookPageReward")};
    book->_currentCollectedRingCountField = Widget<Engine::Text>("BookCollectedCount");
    book->_pageNumber = Widget<Engine::Text>("BookPageNumber");
    // Previous page at index 0, next page at index 1; the two buttons below are attached by these
    // indices.
    book->_arrows = {GameObject::Create("BookPreviousPage"), GameObject::Create("BookNextPage")};
    buttons.Add("BookPreviousPageButton", [book] {
        if (book) book->PreviousPage();
    }, book->_arrows[0]);
    buttons.Add("BookNextPageButton", [book] {
        if (book) book->NextPage();
    }, book->_arrows[1]);
    // One object for each state of a page's reward: not complete, ready, collected. Only the one
    // at index 1, ready, gets a button, so the reward can be asked for in that state alone.
    book->_collectBttns = {GameObject::Create("BookPageNotComplete"), GameObject::Create("BookPageReady"),
                           GameObject::Create("BookPageCollected")};
    buttons.Add("BookCollectPageButton", [book] {
        if (book) book->CollectPage();
    }, book->_collectBttns[1]);
    book->_notificationBttn = GameObject::Create("BookNotification");
    book->_collectFx = Widget<Engine::ParticleSystem>("BookCollectFx");
    object->SetActive(true);
    return book;
}

Ref<Tirvane::Customers::CustomerManager> BuildCustomers(const Ref<Tirvane::Ringbook::RingbookManager>& book,
                                                        const Ref<Engine::Animator>& bubble) {
    const auto object = GameObject::Create("CustomerManager");
    const auto customers = object->AddComponent<Tirvane::Customers::CustomerManager>();
    customers->_ringbookManager = book;
    // Customers walk along x at z = 6, which is 16 units from the home camera at z = -10. There
    // the 15 degree view reaches about 2.1 up and down, or about 3.7 to each side on a 16:9
    // screen, so -8 and 8 lie outside it while the shop and the selling spot are inside.
    customers->_customerAnchorFrom = Anchor("CustomerFrom", {-8.0f, -2.0f, 6.0f});
    customers->_customerAnchorShop = Anchor("CustomerInShop", {0.0f, -2.0f, 6.0f});
    customers->_customerSellAnchor = Anchor("CustomerSell", {1.0f, -2.0f, 6.0f});
    customers->_customerAnchorOutOfShop = Anchor("CustomerOut", {8.0f, -2.0f, 6.0f});
    customers->_jewelTypeHolders = {GameObject::Create("BubbleRingPart"), GameObject::Create("BubbleNecklacePart")};
    customers->_finalRingRocks = {Widget<Engine::Image>("BubbleGem")};
    customers->_finalRingRings = {Widget<Engine::Image>("BubbleJewel")};
    customers->_orderField = LocalisedWidget("CustomerRequest");
    customers->_priceField = Widget<Engine::Text>("CustomerOrderPrice");
    customers->_customerNameFields = {Widget<Engine::Text>("CustomerName")};
    customers->_customerTitleFields = {Widget<Engine::Text>("CustomerTitle")};
    customers->_lightRayAnimator = Widget<Engine::Animator>("CustomerLightRays");
    customers->_customerPortraits = {Widget<Engine::Image>("CustomerPortrait")};
    customers->_incomingVipPortraits = {Widget<Engine::Image>("IncomingVipPortrait")};
    customers->_incomingVipNames = {Widget<Engine::Text>("IncomingVipName")};
    // The same animator is given to the workshop manager, so the two act on one bubble.
    customers->_orderBubble = bubble;
    return customers;
}

Ref<Tirvane::Ui::UiManager> BuildInterface() {
    const auto object = GameObject::Create("UiManager");
    const auto ui = object->AddComponent<Tirvane::Ui::UiManager>();
    ui->_mainAnimator = AnimatorWithState(object, "idle");
    // One hand per crafting phase, in phase order, so that the phase number is the index.
    for (int phase = 0; phase < kPhaseCount; ++phase) {
        ui->_tutoAnimators.push_back(Widget<Engine::Animator>("TutoHand " + std::to_string(phase)));
    }
    ui->_xpBarAnimator = Widget<Engine::Animator>("XpBar");
    ui->_bgAnimator = Widget<Engine::Animator>("Background");
    return ui;
}

// Needs the book and the order panel to exist already, since the hints draw on both. The phase
// pages start hidden and are indexed by crafting phase.
Ref<Tirvane::Ui::TooltipController> BuildTooltip(const Ref<Tirvane::Ringbook::RingbookManager>& book,
                                                 const Ref<Tirvane::Ringbook::RingOrderManager>& orders) {
    const auto object = GameObject::Create("TooltipController");
    const auto tip = object->AddComponent<Tirvane::Ui::TooltipController>();
    tip->_ringbookManager = book;
    tip->_ringOrderManager = orders;
    tip->_mainAnimator = object->AddComponent<Engine::Animator>();
    tip->_tipField = LocalisedWidget("TooltipText");
    tip->_rawRockImgs = {Widget<Engine::Image>("TooltipRawRock")};
    tip->_rockPatternImg = Widget<Engine::Image>("TooltipCutPattern");
    tip->_sharpenedRockImg = Widget<Engine::Image>("TooltipSharpenedRock");
    tip->_ingotsImg = Widget<Engine::Image>("TooltipIngots");
    tip->_ringShapeImg = Widget<Engine::Image>("TooltipShape");
    tip->_jewelTypeHolders = {GameObject::Create("TooltipRingPart"), GameObject::Create("TooltipNecklacePart")};
    tip->_finalRingRocks = {Widget<Engine::Image>("TooltipGem")};
    tip->_finalRingRings = {Widget<Engine::Image>("TooltipJewel")};
    tip->_phases = Objects("TooltipPhase", kPhaseCount, false);
    return tip;
}

// The gem cuts' unlock marks ride on the cutting station's cut buttons.
void BindCutUnlocks(const Tirvane::Cutting::CuttingScene& cutting, const Ref<Tirvane::Upgrades::PhaseUpgradeManager>& cuts) {
    // Follows the station's button order, so that the n-th unlock mark belongs to the n-th cut. It
    // can run only after the cutting station has been built, because the buttons come from there.
    for (const auto& button : cutting.cutButtonList) {
        const auto object = button->GetGameObject();
        const auto unlock = object->AddComponent<Tirvane::Upgrades::UpgradeBttnBehaviour>();
        unlock->_mainAnimator = object->AddComponent<Engine::Animator>();
        unlock->_bookIcon = GameObject::Create(object->Name() + " Book mark");
        object->AddComponent<Engine::Toggle>();
        cuts->_upgradeBttns.push_back(unlock);
    }
}

void BuildSalePanel(Tirvane::Workshop::WorkshopManager& workshop, Buttons& buttons) {
    // A reference, so the assignments below fill the workshop's own holder and not a copy.
    auto& holder = workshop._ringToSellHolder;
    holder.ringAnchors = {Anchor("SaleRingAnchor", {0.0f, 0.0f, 0.0f}), Anchor("SaleNecklaceAnchor", {0.0f, 0.0f, 0.0f})};
    holder.ringPrices = {Widget<Engine::Text>("SalePrice")};
    holder.multipliedRingPrice = Widget<Engine::Text>("SaleMultipliedPrice");
    holder.customerNameField = Widget<Engine::Text>("SaleCustomerName");
    holder.orderCompletedField = LocalisedWidget("SaleCustomerAnswer");
    workshop._sellRingClickEvent = buttons.Clicks("SellButton");
    workshop._rwBttn = Widget<Engine::Animator>("SellX5Button");
    // Shares an object and a name with the animator above it, so that the offer and its press are
    // one thing; the VIP offer below is built the same way.
    workshop._sellRingRewardedClickEvent = buttons.Clicks("SellX5Button", workshop._rwBttn->GetGameObject());
    workshop._getVipRwdBttn = Widget<Engine::Animator>("GetVipButton");
    workshop._getItClickEvent = buttons.Clicks("GetVipButton", workshop._getVipRwdBttn->GetGameObject());
    workshop._loseItClickEvent = buttons.Clicks("LoseVipButton");
    workshop._sellFx = Widget<Engine::ParticleSystem>("SellFx");
}

} // namespace

// Returns false for an unknown name and for a button that no longer exists; otherwise the answer
// is the button's own.
bool WorkshopScene::Press(const std::string& name) const {
    const auto found = buttons.find(name);
    return found != buttons.end() && found->second != nullptr && found->second->Press();
}

WorkshopScene BuildWorkshop() {
    // The collector below writes into this local while the scene is built. It is declared after
    // the scene, so it is destroyed first.
    WorkshopScene scene;
    Buttons buttons(scene);

    // First: it starts the services the others wait for.
    GameObject::Create("Analytics")->AddComponent<Tirvane::AnalJewels>();

    const auto cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform()->SetPosition(kCameraPosition);
    scene.camera = cameraObject->AddComponent<Engine::Camera>();
    scene.camera->SetFieldOfView(kCameraFieldOfView);
    const auto camera = cameraObject->AddComponent<Tirvane::WorkshopCamera::CameraBehaviour>();
    camera->_positionSmoothTime = kCameraSmoothTime;
    camera->_rotationSmoothTime = kCameraSmoothTime;

    const auto managerObject = GameObject::Create("WorkshopManager");
    const auto workshop = managerObject->AddComponent<Tirvane::Workshop::WorkshopManager>();
    scene.workshop = workshop;
    // Has to be set before the first Raise call below, which copies it into the button's action. A
    // button raised earlier would hold an empty reference for good and ignore presses.
    scene.input = managerObject->AddComponent<Tirvane::Workshop::WorkshopInputManager>();
    scene.input->_workshopManager = workshop;

    const auto walletObject = GameObject::Create("PlayerWallet");
    // Created early because the ads, the store, the unlock lists and the book take it. Its own
    // references to later objects are filled in further down, once those exist.
    const auto wallet = walletObject->AddComponent<Tirvane::PlayerWallet>();

    const auto ads = GameObject::Create("AdsController")->AddComponent<Tirvane::AdsController>();
    ads->_playerWallet = wallet;
    ads->_openPopupBttn = GameObject::Create("NoAdsButton");
    // Turns the object that the ads controller already holds into the button, so hiding that
    // object also hides the button.
    buttons.Raise("NoAdsButton", InputEvent::NO_ADS, 0, ads->_openPopupBttn);
    ads->_crossPromotion = GameObject::Create("CrossPromotion");
    ads->_watchingScreen = GameObject::Create("WatchingScreen");
    ads->_watchingScreen->SetActive(false);

    const auto popupObject = GameObject::Create("NoAdsPopup");
    const auto noAds = popupObject->AddComponent<Tirvane::NoAdsBehaviour>();
    noAds->_adsController = ads;
    noAds->_popupAnimator = popupObject->AddComponent<Engine::Animator>();
    buttons.Add("NoAdsCloseButton", [noAds] {
        if (noAds) noAds->Close();
    });
    buttons.Add("NoAdsBuyButton", [noAds] {
        if (noAds) noAds->Buy();
    });

    const auto banner = GameObject::Create("Banner")->AddComponent<Tirvane::Ui::BannerDisplayController>();
    const auto placeholder = GameObject::Create("BannerPlaceholder");
    placeholder->SetActive(false);
    banner->_bannersPlaceholder = {placeholder};

    const auto vip = BuildVipMeter(ads, buttons);
    const auto store = BuildStore(wallet, ads, camera, buttons);
    scene.input->_workshopUpgraderManager = store;

    // The pieces and their price factors.
    const auto generators = GameObject::Create("Generators");
    const auto rocks = generators->AddComponent<Tirvane::RockGenerator>();
    const auto rings = generators->AddComponent<Tirvane::RingGenerator>();
    // Runs before the stations, several of which are built from these templates, and receives both
    // generators so that the pieces and the generators agree.
    scene.templates = Tirvane::CraftingTemplates::Build(*rocks, *rings);

    using Tirvane::Upgrades::UpgradeData;
    // The three lists are shared: the order panel, the wallet and the stations hold the same
    // objects, so what is unlocked in one place is unlocked for the others.
    const auto cuts = UnlockList("GemCutUpgrades", UpgradeData::kGemCutsPath, wallet);
    const auto shapes = UnlockList("ShapeUpgrades", UpgradeData::kShapesPath, wallet);
    const auto metals = UnlockList("MetalUpgrades", UpgradeData::kMetalsPath, wallet);

    const auto jewels = generators->AddComponent<Tirvane::JewelGenerator>();
    jewels->_rockGenerator = rocks;
    jewels->_ringGenerator = rings;
    // The book comes before the order panel, and the panel before the tooltip, because each is
    // passed to the next.
    const auto book = BuildBook(wallet, scene.camera, buttons);
    book->_jewelGenerator = jewels;
    const auto orders = BuildOrders(book, cuts, shapes, metals);
    const auto bubble = AnimatorWithState(GameObject::Create("OrderBubble"), "idle");
    const auto customers = BuildCustomers(book, bubble);
    const auto ui = BuildInterface();
    const auto tooltip = BuildTooltip(book, orders);

    // Closes the circle: these objects were given the wallet when they were made, and now the
    // wallet is given them.
    wallet->_cuttingPhaseUpgradeManager = cuts;
    wallet->_moldingShapePhaseUpgradeManager = shapes;
    wallet->_moldingColorPhaseUpgradeManager = metals;
    wallet->_levelUpPopup = BuildPopup<Tirvane::Ui::LevelUpPopup>("LevelUpPopup", buttons);
    // Set here because only the level-up popup has a name to show; BuildPopup fills just the
    // fields common to both.
    wallet->_levelUpPopup->_unlockName = LocalisedWidget("LevelUpPopupUnlockName");
    wallet->_necklaceUnlockPopup = BuildPopup<Tirvane::Ui::NecklaceUnlockPopup>("NecklaceUnlockPopup", buttons);
    wallet->_ringOrderManager = orders;
    wallet->_cashField = Widget<Engine::Text>("WalletCash");
    wallet->_xpField = Widget<Engine::Text>("WalletXp");
    wallet->_levelField = Widget<Engine::Text>("WalletLevel");
    wallet->_xpSlider = Widget<Engine::Slider>("WalletXpSlider");
    wallet->_xpAnimator = walletObject->AddComponent<Engine::Animator>();

    // The stations.
    scene.digging = Tirvane::Digging::DiggingScene::Build(scene.templates);
    scene.cutting = Tirvane::Cutting::CuttingScene::Build(scene.templates, *rocks, cuts);
    BindCutUnlocks(scene.cutting, cuts);
    scene.sharpening = Tirvane::Sharpening::SharpeningScene::Build(scene.templates, *rocks);
    MoveBy(scene.sharpening.root, kPolishingOffset);
    // This station has no root handle of its own here, so its manager's object serves as the root
    // that is moved.
    MoveBy(Ref<GameObject>(scene.cutting.manager->GetGameObject()), kCuttingPlace);
    scene.meltAndMold = Tirvane::Molding::MeltAndMoldStations::Build(metals, shapes, rings, orders);
    MoveBy(scene.meltAndMold.root, kMeltAndMoldPlace);
    scene.serting = Tirvane::Serting::SertingScene::Build();
    MoveBy(scene.serting.root, kSettingPlace);
    scene.packaging = Tirvane::Packaging::PackagingScene::Build();
    MoveBy(scene.packaging.root, kPackagingPlace);
    scene.packaging.manager->_ringOrderManager = orders;
    scene.packaging.manager->_vipManager = vip;
    // Listed in phase order, digging at 0 to packaging at 6. The tools, the camera anchors and the
    // views below use the same numbering, so a new or moved phase means changing all of them and
    // kPhaseCount.
    const std::vector<Ref<Tirvane::StoneManager>> stations = {
        scene.digging.manager,        scene.cutting.manager, scene.sharpening.manager, scene.meltAndMold.melting,
        scene.meltAndMold.molding,    scene.serting.manager, scene.packaging.manager};
    // Gives every station the two helpers they have in common, which saves repeating it in each
    // station's builder.
    for (const auto& station : stations) {
        station->_adsController = ads;
        station->_tooltipController = tooltip;
    }

    const auto crafting = GameObject::Create("StoneCreationManager")->AddComponent<Tirvane::StoneCreationManager>();
    scene.crafting = crafting;
    crafting->_uiManager = ui;
    crafting->_tooltipController = tooltip;
    crafting->_rockGenerator = rocks;
    crafting->_stoneManagers = stations;
    // Some stations are held by their own type as well as in the general list; both refer to the
    // same objects.
    crafting->_diggingManager = scene.digging.manager;
    crafting->_cuttingManager = scene.cutting.manager;
    crafting->_meltingManager = scene.meltAndMold.melting;
    crafting->_moldingManager = scene.meltAndMold.molding;
    crafting->_packagingManager = scene.packaging.manager;
    crafting->_ringOrderManager = orders;
    crafting->_adsController = ads;
    for (int phase = 0; phase < kPhaseCount; ++phase) {
        // A regular and a golden tool for each phase, with matching indices, so that one can stand
        // in for the other by phase number.
        crafting->_regularTools.push_back(GameObject::Create("Tool " + std::to_string(phase)));
        crafting->_goldenTools.push_back(GameObject::Create("GoldenTool " + std::to_string(phase)));
    }
    // What each station's view takes in: the heaps and the rock rising out of them; the rock to cut; the gem's
    // polish cells from above; the gem, the bowl and the jewel of melting and moulding; the gem's way to its
    // setting; the stand with its box.
    using Tirvane::Sharpening::SharpeningScene;
    // Indexed by phase. The two entries for melting and moulding are equal, so the camera stays
    // still between them. An entry left out would be zero-filled: height 0 gives distance 0 and
    // puts the camera inside its target.
    const StationView views[kPhaseCount] = {
        {{0.0f, 0.4f, 0.0f}, 4.0f, false},
        {kCuttingPlace, 2.4f, false},
        {kPolishingOffset + Engine::Vector3(0.0f, SharpeningScene::kStandY, 0.0f), 0.75f, true},
        {kMeltAndMoldPlace + Engine::Vector3(0.2f, 0.4f, 0.0f), 3.0f, false},
        {kMeltAndMoldPlace + Engine::Vector3(0.2f, 0.4f, 0.0f), 3.0f, false},
        {kSettingPlace, 3.6f, false},
        {kPackagingPlace, 2.0f, false},
    };
    for (int phase = 0; phase < kPhaseCount; ++phase) {
        crafting->_cameraAnchors.push_back(CameraAnchor("StationCameraAnchor " + std::to_string(phase), views[phase]));
    }
    crafting->_cameraBehaviour = camera;
    crafting->_diggingStoneAnchors = scene.digging.rockAnchors;

    // The loop's references.
    workshop->_cameraBehaviour = camera;
    // A separate object from the store's anchor, though at the same position, so that either view
    // can be changed without the other.
    workshop->_cameraAnchor = Anchor("HomeCameraAnchor", kCameraPosition);
    workshop->_ringbookManager = book;
    workshop->_customerManager = customers;
    workshop->_adsController = ads;
    workshop->_playerWallet = wallet;
    workshop->_vipManager = vip;
    workshop->_rockGenerator = rocks;
    workshop->_ringGenerator = rings;
    workshop->_stoneCreationManager = crafting;
    workshop->_ringOrderManager = orders;
    workshop->_uiManager = ui;
    // Taken from the store, which created it, so that both managers drive the same animator.
    workshop->_workshopAnimator = store->_workshopAnimator;
    workshop->_orderBubble = bubble;
    workshop->_noAdsBehaviour = noAds;
    workshop->_workshopUpgraderManager = store;
    workshop->_workshopInputManager = scene.input;
    // Adds the sale fields and the sell and VIP buttons to the workshop manager, which polls their
    // click events.
    BuildSalePanel(*workshop, buttons);

    // The home and store buttons.
    buttons.Raise("CraftButton", InputEvent::CRAFT);
    buttons.Raise("OpenStoreButton", InputEvent::OPEN_SHOP);
    // Puts the button on the second VIP animator's object, created in BuildVipMeter, so the store
    // of VIP state can animate the very button that is pressed.
    buttons.Raise("HomeVipBoostButton", InputEvent::BUY_VIP_HOME, 0, vip->_rwdBttns[1]->GetGameObject());
    buttons.Raise("CloseStoreButton", InputEvent::CLOSE_SHOP);
    buttons.Raise("BookButton", InputEvent::BOOK);
    // Closing the book calls the workshop directly, while opening it goes through the input
    // manager as an event.
    buttons.Add("CloseBookButton", [workshop] {
        if (workshop) workshop->CloseBook();
    });
    BuildDebugConsole();
    return scene;
}

} // namespace Jewel::App
