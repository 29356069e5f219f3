#include "app/CompositionRoot.h"

#include "backend/account/Account.h"
#include "backend/application/ApplicationController.h"
#include "backend/loader/DataLoader.h"
#include "backend/member/MemberController.h"
#include "backend/sdk/SDK.h"
#include "devtools/buildtools/BuildTeam.h"
#include "devtools/console/EraseDataConsoleCommand.h"
#include "devtools/console/HideConsoleConsoleCommand.h"
#include "devtools/console/InGameConsoleAutoSetup.h"
#include "devtools/inspector/VorbexSearchSceneObjectCommand.h"
#include "devtools/logger/OnlineLogger.h"
#include "devtools/samples/ConsumeAll.h"
#include "devtools/samples/ConsumeAllProductsInConfig.h"
#include "devtools/samples/ConsumeProduct.h"
#include "devtools/samples/ConsumeProductID.h"
#include "devtools/samples/ListAllProducts.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/StartupHooks.h"
#include "engine/scene/Templates.h"
#include "engine/settings/Settings.h"
#include "engine/web/WebPumpHook.h"
#include "foundation/json/DictionnaryExtensions.h"
#include "foundation/threading/MainThreadExecutor.h"
#include "game/console/CheatController.h"
#include "monetization/abtesting/ABTesting.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/ads/ApplovinProvider.h"
#include "monetization/ads/BannerBackgroundBehaviour.h"
#include "monetization/ads/EditorAdsProvider.h"
#include "monetization/ads/IAdsProvider.h"
#include "monetization/ads/RewardedButtonLock.h"
#include "monetization/analytics/AnalyticsCenter.h"
#include "monetization/analytics/AnalyticsProviderConfig.h"
#include "monetization/analytics/FacebookAnalytics.h"
#include "monetization/analytics/GameAnalyticsProvider.h"
#include "monetization/analytics/TenjinProvider.h"
#include "monetization/crosspromotion/CrossPromotionInter.h"
#include "monetization/crosspromotion/CrossPromotionManager.h"
#include "monetization/crosspromotion/CrossPromotionSquare.h"
#include "monetization/crosspromotion/SceneCrossPromoInterstitial.h"
#include "monetization/facade/MonetizationManager.h"
#include "monetization/gdpr/GDPRBehaviour.h"
#include "monetization/gdpr/GDPRManager.h"
#include "monetization/gdpr/VorbexGDPRPopUpTemplate.h"
#include "monetization/iap/IAPController.h"
#include "monetization/iap/IAPEditorController.h"
#include "monetization/iap/IAPManager.h"
#include "monetization/iap/InAppPurchasePriceTextSetter.h"
#include "monetization/iap/OldIAPManager.h"
#include "monetization/iap/SubscriptionManager.h"
#include "monetization/settings/MonetizationConfig.h"
#include "monetization/staff/VorbexerChecker.h"
#include "platform/android/GeolocationPlugin.h"
#include "platform/android/RateUsPlugin.h"
#include "platform/console/DebugConsole.h"
#include "platform/facebook/FacebookSdk.h"
#include "platform/purchasing/StorePurchasing.h"
#include "rewards/achievements/AchievementsTemplateScene.h"
#include "rewards/chest/ChestDemoScenes.h"
#include "rewards/dailyrewards/DailyRewardsTemplateScene.h"
#include "shop/templates/InventoryTemplateScene.h"
#include "shop/templates/ShopTemplateScene.h"
#include "rewards/achievements/AchievementsController.h"
#include "shop/controller/ShopController.h"
#include "shop/sdk/ShopSDK.h"

#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace Jewel::App {
namespace {

void RegisterMonetizationTypes() {
    using Engine::TypeRegistry;
    namespace Analytics = Vorbex::Services::ExternalServices::Analytics;
    TypeRegistry::Register<Vorbex::Services::Monetization::MonetizationConfig>(
        "Vorbex.Services.Monetization.MonetizationConfig");
    TypeRegistry::Register<Vorbex::Services::ExternalServices::VorbexerChecker::VorbexerChecker>(
        "Vorbex.Services.ExternalServices.VorbexerChecker.VorbexerChecker");
    TypeRegistry::Register<Analytics::AnalyticsCenter>("Vorbex.Services.ExternalServices.Analytics.AnalyticsCenter");
    TypeRegistry::Register<Analytics::AnalyticsProviderConfig>(
        "Vorbex.Services.ExternalServices.Analytics.AnalyticsProviderConfig");
    TypeRegistry::Register<Analytics::IAnalyticsProvider>(
        "Vorbex.Services.ExternalServices.Analytics.IAnalyticsProvider")
        .AsInterface();
    TypeRegistry::Register<Analytics::FacebookAnalytics>("Vorbex.Services.ExternalServices.Analytics.FacebookAnalytics")
        .Interface<Analytics::IAnalyticsProvider>();
    TypeRegistry::Register<Analytics::TenjinProvider>("Vorbex.Services.ExternalServices.Analytics.TenjinProvider")
        .Interface<Analytics::IAnalyticsProvider>();
    TypeRegistry::Register<Analytics::GameAnalyticsProvider>(
        "Vorbex.Services.ExternalServices.Analytics.GameAnalyticsProvider")
        .Interface<Analytics::IAnalyticsProvider>();
    TypeRegistry::Register<Analytics::TenjinProvider::TenjinBehaviour>(
        "Vorbex.Services.ExternalServices.Analytics.TenjinProvider+TenjinBehaviour");
    TypeRegistry::Register<Vorbex::VPM::ABTesting::ABTesting>("Vorbex.VPM.ABTesting.ABTesting");

    // The ads service picks the first adapter registered here (the simulated one only when the settings say so).
    namespace AdsProvider = Vorbex::Services::Monetization::Ads::Provider;
    TypeRegistry::Register<AdsProvider::IAdsProvider>("Vorbex.Services.Monetization.Ads.Provider.IAdsProvider")
        .AsInterface();
    TypeRegistry::Register<ApplovinProvider>("ApplovinProvider").Interface<AdsProvider::IAdsProvider>();
    TypeRegistry::Register<AdsProvider::EditorAdsProvider>("Vorbex.Services.Monetization.Ads.Provider.EditorAdsProvider")
        .Interface<AdsProvider::IAdsProvider>();
}

void RegisterPurchaseTypes() {
    using Engine::TypeRegistry;
    namespace IAP = Vorbex::Services::Monetization::IAP;
    namespace LegacyIAP = Vorbex::Services::ExternalServices::IAP;
    TypeRegistry::Register<IAP::IAPManager>("Vorbex.Services.Monetization.IAP.IAPManager");
    TypeRegistry::Register<IAP::InterfaceIAPController>("Vorbex.Services.Monetization.IAP.InterfaceIAPController")
        .AsInterface();
    TypeRegistry::Register<IAP::IAPController>("Vorbex.Services.Monetization.IAP.IAPController")
        .Interface<IAP::InterfaceIAPController>();
    TypeRegistry::Register<IAP::IAPEditorController>("Vorbex.Services.Monetization.IAP.IAPEditorController")
        .Interface<IAP::InterfaceIAPController>();
    TypeRegistry::Register<LegacyIAP::OldIAPManager>("Vorbex.Services.ExternalServices.IAP.OldIAPManager");
    TypeRegistry::Register<LegacyIAP::SubscriptionManager>("Vorbex.Services.ExternalServices.IAP.SubscriptionManager");
}

// The facade, the three services it holds (their names are in its refusals) and the scene components that reach it.
void RegisterFacadeTypes() {
    using Engine::TypeRegistry;
    namespace Monetization = Vorbex::Services::Monetization;
    TypeRegistry::Register<Monetization::MonetizationManager>("Vorbex.Services.Monetization.MonetizationManager");
    TypeRegistry::Register<Monetization::Ads::AdsManager>("Vorbex.Services.Monetization.Ads.AdsManager");
    TypeRegistry::Register<Vorbex::Services::ExternalServices::GDPR::GDPRManager>(
        "Vorbex.Services.ExternalServices.GDPR.GDPRManager");
    TypeRegistry::Register<Monetization::Ads::BannerBackgroundBehaviour>(
        "Vorbex.Services.Monetization.Ads.BannerBackgroundBehaviour");
    TypeRegistry::Register<Vorbex::Tools::UI::RewardedButtonLock>("Vorbex.Tools.UI.RewardedButtonLock");
    TypeRegistry::Register<GDPRBehaviour>("GDPRBehaviour");
    TypeRegistry::Register<InAppPurchasePriceTextSetter>("InAppPurchasePriceTextSetter");
}

// Cross-promotion's scene components (the two view kinds stand in the namespace the scenes know them by) and
// the full-screen interstitial's scene.
void RegisterCrossPromotion() {
    using Engine::TypeRegistry;
    namespace CrossPromotion = Vorbex::Services::MetaGame::CrossPromotion;
    TypeRegistry::Register<CrossPromotion::CrossPromotionManager>(
        "Vorbex.Services.MetaGame.CrossPromotion.CrossPromotionManager");
    TypeRegistry::Register<CrossPromotion::CrossPromotionMediasView>(
        "Vorbex.Services.MetaGame.CrossPromotion.CrossPromotionMediasView");
    TypeRegistry::Register<System::Collections::Generic::CrossPromotionInter>(
        "System.Collections.Generic.CrossPromotionInter");
    TypeRegistry::Register<System::Collections::Generic::CrossPromotionSquare>(
        "System.Collections.Generic.CrossPromotionSquare");
    TypeRegistry::Register<CrossPromotion::SceneCrossPromoInterstitial>(
        "Vorbex.Services.MetaGame.CrossPromotion.SceneCrossPromoInterstitial");
    Engine::SceneManager::RegisterScene(std::string(CrossPromotion::SceneCrossPromoInterstitial::SCENE_NAME),
                                        &CrossPromotion::SceneCrossPromoInterstitial::BuildScene);
}

// The ready-made screens of the shop and the rewards, loadable by name.
void RegisterTemplateScenes() {
    Vorbex::Template::Shop::ShopTemplateScene::Register();
    Vorbex::Template::Inventory::InventoryTemplateScene::Register();
    Dovix::Template::Chests::ChestDemoScenes::Register();
    Vorbex::Template::Achievements::AchievementsTemplateScene::Register();
    Vorbex::Template::DailyRewards::DailyRewardsTemplateScene::Register();
}

// The objects the monetization settings name: the consent pop-up; the ads service gives the loading screen its
// behaviours.
void RegisterMonetizationTemplates() {
    const auto monetization = Vorbex::Services::Monetization::MonetizationConfig::Instance();
    Engine::Templates::Register(monetization->Ads()->LoadingScreenPrefab(), [](Engine::GameObject&) {});
    Vorbex::Services::ExternalServices::GDPR::VorbexGDPRPopUpTemplate::Register(monetization->Gdpr()->PopUpPrefab);
}

} // namespace

void ComposeServices() {
    using Engine::TypeRegistry;

    TypeRegistry::Register<Vorbex::Tools::Plexa::MainThreadExecutor>("Vorbex.Tools.Plexa.MainThreadExecutor");
    RegisterMonetizationTypes();
    RegisterPurchaseTypes();
    RegisterFacadeTypes();
    RegisterCrossPromotion();
    RegisterTemplateScenes();

    // Dictionary texts name their value types by the names the registry knows.
    Vorbex::Tools::Extensions::DictionnaryExtensions::SetTypeNameResolver([](std::type_index type) {
        const Engine::TypeInfo* info = TypeRegistry::Find(type);
        return info ? info->FullName() : std::string("<unregistered>");
    });

    Engine::WebPumpHook::Install();

    // No one answers the social-network SDK's start-up or the store here: they answer by themselves.
    Platform::Facebook::FacebookSdk::SetUnattended(true);
    Platform::Purchasing::StorePurchasing::SetUnattended(true);
    if (Engine::Settings::GetBool(kStorePurchasesFailSetting, false)) {
        Platform::Purchasing::StorePurchasing::SetUnattendedPurchaseFailure(
            Platform::Purchasing::PurchaseFailureReason::PurchasingUnavailable);
    }
    RegisterMonetizationTemplates();

    // The request layer's modules: the start-up gate, the application record, the administrator member sessions
    // and the player's session and account; the saved-data store pushes and pulls through the loader.
    Vorbex::SDK::Install();
    Vorbex::Services::Nimbrel::ApplicationController::Install();
    Vorbex::Services::Nimbrel::MemberController::Install();
    Vorbex::Services::MetaGame::Account::Install();
    Vorbex::Services::DevTools::DataLoader::RegisterHooks();
    // Forgetting the application forgets the shop catalogue loaded for it.
    Vorbex::Services::Nimbrel::ApplicationController::SetShopReset(&Vorbex::Services::MetaGame::Shop::ShopSDK::Reset);
    // An administrator's selection has the workspace's build team write the build files of the application.
    Vorbex::Services::Nimbrel::ApplicationController::SetFindBuildTeam(&Vorbex::Services::Nimbrel::BuildTeam::FindBuildTeam);
    // The services the SDK's start-up starts; it only waits for each to settle. Nothing calls that start-up: run
    // at each launch, the starting inventory would reset what the player owns.
    {
        using Vorbex::Services::MetaGame::Shop::ShopController;
        using Vorbex::Services::MetaGame::Achievements::AchievementsController;
        using CataloguePtr = ShopController::CataloguePtr;
        Vorbex::SDK::ServiceStarts services;
        services.shopInit = [] { return ShopController::Init().Then([](const CataloguePtr&) {}); };
        services.shopLoadStartingInventory = [] {
            return ShopController::LoadStartingInventory().Then([](const CataloguePtr&) {});
        };
        services.achievementsInit = [] {
            return AchievementsController::Init().Then([](const AchievementsController::CataloguePtr&) {});
        };
        Vorbex::SDK::SetServices(std::move(services));
    }

    // The Android plug-ins of the build.
    Platform::Android::GeolocationPlugin::Register();
    Platform::Android::RateUsPlugin::Register();

    // The game's debug console command.
    Platform::Console::DebugConsole::Register(std::make_shared<Tirvane::CheatController>());
    // The staff console: hidden after the first scene from whoever is not staff, and its own commands.
    Engine::StartupHooks::Register(Engine::StartupPhase::AfterSceneLoad, &InGameConsoleAutoSetup::SetupIfNeeded);
    Platform::Console::DebugConsole::Register(std::make_shared<EraseDataConsoleCommand>());
    Platform::Console::DebugConsole::Register(std::make_shared<HideConsoleConsoleCommand>());
    Platform::Console::DebugConsole::Register(std::make_shared<VorbexSearchSceneObjectCommand>());
    // The staff session logger, before the first scene.
    Engine::StartupHooks::Register(Engine::StartupPhase::BeforeSceneLoad,
                                   &Vorbex::Tools::Plexa::OnlineLogger::InstantiateOnGameStart);
    // The purchase test commands, so that a tester can buy the configured products again.
    Platform::Console::DebugConsole::Register(std::make_shared<ConsumeAll>());
    Platform::Console::DebugConsole::Register(std::make_shared<ConsumeProduct>());
    Platform::Console::DebugConsole::Register(std::make_shared<ConsumeAllProductsInConfig>());
    Platform::Console::DebugConsole::Register(std::make_shared<ConsumeProductID>());
    Platform::Console::DebugConsole::Register(std::make_shared<ListAllProducts>());
}

} // namespace Jewel::App
