#include "app/GameScene.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationController.h"
#include "devtools/console/ConsoleDisplayer.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/ads/BannerDisplayController.h"
#include "game/ads/NoAdsBehaviour.h"
#include "game/analytics/AnalJewels.h"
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

#include <memory>
#include <string>

namespace Jewel::App {

namespace {

template <class T>
Engine::Ref<T> Widget(const std::string& name) {
    return Engine::GameObject::Create(name)->AddComponent<T>();
}

// The debug console, its open button and frame counter, shown while the displayer allows it; the open button
// asks the displayer, which opens the console for staff only.
void BuildDebugConsole() {
    Widget<Platform::Console::ConsoleWindow>("Debug Console");
    const auto openButton = Engine::GameObject::Create(Platform::Console::DebugConsole::kOpenButtonObjectName);
    openButton->AddComponent<Engine::Text>()->SetText("Log");
    const auto counter = Engine::GameObject::Create("FPS Counter");
    counter->AddComponent<Engine::Text>();
    counter->AddComponent<Platform::Console::FpsCounter>();

    const auto displayer = Widget<ConsoleDisplayer>("Console Displayer");
    displayer->OnActivateConsoleEvent = std::make_shared<Engine::SerializableEvent<bool>>();
    displayer->OnActivateConsoleEvent->AddListener([openButton, counter](bool shown) {
        if (openButton != nullptr) openButton->SetActive(shown);
        if (counter != nullptr) counter->SetActive(shown);
    });
    openButton->AddComponent<Engine::Button>()->OnClick().AddListener([displayer] {
        if (displayer != nullptr) displayer->OpenConsole();
    });
}

void BuildVipMeter(const Engine::Ref<Tirvane::AdsController>& ads) {
    const auto object = Engine::GameObject::Create("VipManager");
    const auto vip = object->AddComponent<Tirvane::Vip::VipManager>();
    vip->_adsController = ads;
    vip->_mainAnimator = object->AddComponent<Engine::Animator>();
    vip->_sideBarAnimator = Widget<Engine::Animator>("VipSideBar");
    vip->_valuePerRingField = Widget<Engine::Text>("VipValuePerRing");
    vip->_boostValueField = Widget<Engine::Text>("VipBoostValue");
    vip->_progressField = {Widget<Engine::Text>("VipPanelProgress"), Widget<Engine::Text>("VipSideBarProgress")};
    vip->_progressSlider = {Widget<Engine::Slider>("VipPanelSlider"), Widget<Engine::Slider>("VipSideBarSlider")};
    vip->_buyVipBoostClickEvent = std::make_shared<Tirvane::Ui::ClickEvent>();
    vip->_skipVipBoostClickEvent = std::make_shared<Tirvane::Ui::ClickEvent>();
    vip->_continueClickEvent = std::make_shared<Tirvane::Ui::ClickEvent>();
    vip->_rwdBttns = {Widget<Engine::Animator>("VipBoostButton"), Widget<Engine::Animator>("HomeVipBoostButton")};
}

// The level-up state swaps the unit's models and plays the effect halfway through.
std::shared_ptr<Engine::AnimationController> UnitAnimations() {
    auto clip = std::make_shared<Engine::AnimationClip>("level_up", 1.0f);
    clip->AddEvent({0.5f, "Swap"});
    clip->AddEvent({0.5f, "PlayFx"});
    auto controller = std::make_shared<Engine::AnimationController>("DisplayUnit");
    controller->SetStateClip("level_up", clip);
    return controller;
}

void BuildStore(const Engine::Ref<Tirvane::PlayerWallet>& wallet, const Engine::Ref<Tirvane::AdsController>& ads) {
    using Tirvane::Workshop::WorkshopUpgraderManager;
    using Tirvane::Workshop::DisplayUnits::DisplayUnit;
    const auto store = Widget<WorkshopUpgraderManager>("WorkshopUpgraderManager");
    store->_adsController = ads;
    store->_playerWallet = wallet;
    store->_cameraBehaviour = Widget<Tirvane::WorkshopCamera::CameraBehaviour>("WorkshopCamera");
    store->_cameraAnchor = Engine::GameObject::Create("StoreCameraAnchor")->GetTransform();
    const auto workshop = Engine::GameObject::Create("WorkshopAnimator");
    store->_workshopAnimator = workshop->AddComponent<Tirvane::Workshop::WorkshopAnimator>();
    store->_workshopAnimator->_workshopAnimator = workshop->AddComponent<Engine::Animator>();
    store->_notificationBttn = Widget<Engine::CanvasGroup>("StoreNotification");
    store->_tutoAnimator = Widget<Engine::Animator>("StoreTuto");
    store->_popupAnimator = Widget<Engine::Animator>("DisplayUnitPopup");
    const auto name = Engine::GameObject::Create("DisplayUnitName");
    name->AddComponent<Engine::Text>();
    store->_displayUnitName = name->AddComponent<Platform::Localisation::LocalisedText>();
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

    const auto animations = UnitAnimations();
    for (const auto path : WorkshopUpgraderManager::kDisplayUnitPaths) {
        const auto data = DisplayUnit::Load(path);
        if (!data) continue;
        const auto object = Engine::GameObject::Create("DisplayUnit " + data->unitName);
        const auto animator = object->AddComponent<Engine::Animator>();
        animator->SetController(animations);
        const auto storeAnimator = object->AddComponent<Tirvane::Workshop::StoreAnimator>();
        const auto unit = object->AddComponent<Tirvane::Workshop::DisplayUnits::DisplayUnitBehaviour>();
        unit->_mainAnimator = animator;
        unit->_bttnAnimator = Widget<Engine::Animator>("DisplayUnitButton " + data->unitName);
        unit->_animationName = "level_up";
        unit->_storeAnimator = storeAnimator;
        unit->_displayUnitData = data;
        unit->_cameraAnchor = Engine::GameObject::Create("DisplayUnitCameraAnchor " + data->unitName)->GetTransform();
        for (std::size_t level = 0; level < data->levels.size(); ++level) {
            unit->_levelModels.push_back(
                Engine::GameObject::Create("DisplayUnitModel " + data->unitName + " " + std::to_string(level)));
        }
        store->displayUnits.push_back(unit);
        store->_showBttnAnimators.push_back(Widget<Engine::Animator>("ShowDisplayUnitButton " + data->unitName));
    }

    Tirvane::Workshop::StorePopupButtons::Bind(store, *Widget<Engine::Button>("DisplayUnitCloseButton"),
                                               *Widget<Engine::Button>("DisplayUnitCashButtonPress"),
                                               *Widget<Engine::Button>("DisplayUnitRwdButtonPress"));
}

} // namespace

void BuildWorkshop() {
    // First: it starts the services the others wait for.
    Engine::GameObject::Create("Analytics")->AddComponent<Tirvane::AnalJewels>();
    const auto wallet = Engine::GameObject::Create("PlayerWallet")->AddComponent<Tirvane::PlayerWallet>();

    const auto ads = Engine::GameObject::Create("AdsController")->AddComponent<Tirvane::AdsController>();
    ads->_playerWallet = wallet;
    ads->_openPopupBttn = Engine::GameObject::Create("NoAdsButton");
    ads->_crossPromotion = Engine::GameObject::Create("CrossPromotion");
    ads->_watchingScreen = Engine::GameObject::Create("WatchingScreen");
    ads->_watchingScreen->SetActive(false);

    const auto popupObject = Engine::GameObject::Create("NoAdsPopup");
    const auto popup = popupObject->AddComponent<Tirvane::NoAdsBehaviour>();
    popup->_adsController = ads;
    popup->_popupAnimator = popupObject->AddComponent<Engine::Animator>();

    const auto banner = Engine::GameObject::Create("Banner")->AddComponent<Tirvane::Ui::BannerDisplayController>();
    const auto placeholder = Engine::GameObject::Create("BannerPlaceholder");
    placeholder->SetActive(false);
    banner->_bannersPlaceholder = {placeholder};

    BuildVipMeter(ads);
    BuildStore(wallet, ads);
    BuildDebugConsole();
}

} // namespace Jewel::App
