#pragma once

#include "engine/registry/TypeRegistry.h"
#include "engine/settings/Settings.h"
#include "foundation/log/ConsoleTagEnablerObject.h"
#include "foundation/tools/GameTimer.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/ads/BannerBackgroundBehaviour.h"
#include "monetization/analytics/AdsEvents.h"
#include "monetization/facade/MonetizationManager.h"
#include "monetization/iap/IAPManager.h"
#include "platform/purchasing/StorePurchasing.h"
#include "tests/monetization/ads/AdsFixture.h"
#include "tests/monetization/gdpr/GDPRFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace MonetizationTests {

// The consent fixture with the facade, the purchases service and the store stand-in fresh; settings with an
// Android ad id, two preloaded ad types and four products; the three services registered under their full names
// and the GDPR, Ads and IAP information lines on. Ads come from the simulated provider unless a test picks the
// scripted one.
class FacadeFixture : public GDPRFixture {
protected:
    using MonetizationManager = Vorbex::Services::Monetization::MonetizationManager;
    using AdsManager = Vorbex::Services::Monetization::Ads::AdsManager;
    using IAPManager = Vorbex::Services::Monetization::IAP::IAPManager;
    using StorePurchasing = Platform::Purchasing::StorePurchasing;

    static constexpr const char* kSettings = R"({
        "iap": {
            "noAds": {"bundle": "noads.id", "type": "NON_CONSOMABLE"},
            "otherProducts": [
                {"name": "gems", "bundle": "gems.id", "type": "CONSOMABLE"},
                {"name": "pack", "bundle": "pack.id", "type": "NON_CONSOMABLE"}]},
        "ads": {"adMobAndroidId": "ca-app-pub-test~1", "minimumTime": 30,
                "rewardedPreloadingType": "PRELOADING", "interstitialPreloadingType": "PRELOADING",
                "editorConfig": {"loadingTime": 1.0, "displayTime": 2.0}},
        "gdpr": {"PopUpPrefab": "Tests/ConsentPopUp"}})";

    void SetUp() override {
        GDPRFixture::SetUp();
        ResetFacade();
        Configure(kSettings);
        using Engine::TypeRegistry;
        namespace Provider = Vorbex::Services::Monetization::Ads::Provider;
        TypeRegistry::Register<AdsManager>("Vorbex.Services.Monetization.Ads.AdsManager");
        TypeRegistry::Register<IAPManager>("Vorbex.Services.Monetization.IAP.IAPManager");
        TypeRegistry::Register<GDPRManager>("Vorbex.Services.ExternalServices.GDPR.GDPRManager");
        TypeRegistry::Register<Provider::IAdsProvider>("Vorbex.Services.Monetization.Ads.Provider.IAdsProvider")
            .AsInterface();

        auto filter = std::make_shared<Vorbex::Services::UI::Orlacon::ConsoleTagEnablerObject>();
        using Vorbex::Services::UI::Orlacon::LogSource;
        for (LogSource source : {LogSource::GDPR, LogSource::Ads, LogSource::IAP}) filter->EnableTag(source, true);
        Vorbex::Services::UI::Orlacon::DovixLog::SetConsoleTagEnablerObject(filter);
    }
    void TearDown() override {
        ResetFacade();
        GDPRFixture::TearDown();
    }
    static void ResetFacade() {
        MonetizationManager::ResetForTests();
        IAPManager::ResetForTests();
        StorePurchasing::ResetForTests();
        Vorbex::Services::ExternalServices::Ads::AdsEvents::ResetForTests();
        Vorbex::Tools::Plexa::GameTimer::ResetForTests();
        Vorbex::Services::Monetization::Ads::BannerBackgroundBehaviour::ResetForTests();
        Engine::TypeRegistry::ResetForTests();
    }
    static void Configure(const std::string& settings) {
        Engine::Resources::Put("Monetization/MonetizationConfig", settings);
        Vorbex::Services::Monetization::MonetizationConfig::ResetForTests();
    }

    // The adapter found among the registered types is the test's scripted one: it starts only when told.
    static void UseScriptedProvider() {
        namespace Provider = Vorbex::Services::Monetization::Ads::Provider;
        Engine::Settings::Set(AdsManager::kSimulatedAdsSetting, "false");
        Engine::TypeRegistry::Register<ScriptedAdsProvider>("MonetizationTests.ScriptedAdsProvider")
            .Interface<Provider::IAdsProvider>();
    }
    static std::shared_ptr<ScriptedAdsProvider> Scripted() {
        return std::dynamic_pointer_cast<ScriptedAdsProvider>(Facade()->_adsContainer.Service->_adsProvider);
    }

    static std::shared_ptr<MonetizationManager> Facade() { return MonetizationManager::Instance(); }

    // Init with every service answering: the scripted adapter (when used) starts, the store initialises.
    static Engine::Promise<bool> InitAll() {
        auto result = Facade()->Init();
        if (auto scripted = Scripted()) scripted->ProviderInitialized().Raise(true);
        if (StorePurchasing::IsInitializePending()) StorePurchasing::FinishInitialize();
        return result;
    }

    // "gdpr ads iap" states, e.g. "1 -1 1".
    static std::string States() {
        auto facade = Facade();
        return std::to_string(facade->_gdprContainer.CorrectlyInit) + " " +
               std::to_string(facade->_adsContainer.CorrectlyInit) + " " +
               std::to_string(facade->_iapContainer.CorrectlyInit);
    }

    // The tags of the lines holding exactly this message, in order.
    std::vector<std::string> TagsOf(const std::string& message) const {
        std::vector<std::string> tags;
        for (const auto& line : log->Lines()) {
            if (line.message == message) tags.push_back(line.tag);
        }
        return tags;
    }
    // The messages of the lines of this type and tag.
    std::vector<std::string> Messages(Engine::LogType type, const std::string& tag) const {
        std::vector<std::string> messages;
        for (const auto& line : log->Lines(type)) {
            if (line.tag == tag) messages.push_back(line.message);
        }
        return messages;
    }
};

} // namespace MonetizationTests
