#pragma once

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "monetization/iap/OldIAPManager.h"
#include "platform/console/DebugConsole.h"
#include "tests/monetization/facade/FacadeFixture.h"

#include <string>
#include <vector>

namespace SamplesTests {

// The facade over the simulated ads provider and the store stand-in, with settings whose ads load and reward, the
// test scenes' consumable "iapconso" among the products, a fresh older store manager and console.
class MonetizationSamplesFixture : public MonetizationTests::FacadeFixture {
protected:
    using OldIAPManager = Vorbex::Services::ExternalServices::IAP::OldIAPManager;

    static constexpr const char* kIapNotReadyText = "Vorbex.Services.Monetization.IAP.IAPManagerNot initialized";

    // "iapconso" is a one-time product here, so that its owned flag shows between a buy and a consumption.
    static constexpr const char* kSamplesSettings = R"({
        "iap": {
            "noAds": {"bundle": "noads.id", "type": "NON_CONSOMABLE"},
            "otherProducts": [
                {"name": "iapconso", "bundle": "iapconso.id", "type": "NON_CONSOMABLE"},
                {"name": "pack", "bundle": "pack.id", "type": "NON_CONSOMABLE"}]},
        "ads": {"adMobAndroidId": "ca-app-pub-test~1", "minimumTime": 30,
                "rewardedPreloadingType": "PRELOADING", "interstitialPreloadingType": "PRELOADING",
                "editorConfig": {"rewardedAvailable": true, "interstitialAvailable": true,
                                 "adFinishesWithSuccess": true, "loadingTime": 1.0, "displayTime": 2.0}},
        "gdpr": {"PopUpPrefab": "Tests/ConsentPopUp"}})";

    void SetUp() override {
        FacadeFixture::SetUp();
        ResetSamples();
        Configure(kSamplesSettings);
    }
    void TearDown() override {
        ResetSamples();
        FacadeFixture::TearDown();
    }
    static void ResetSamples() {
        OldIAPManager::ResetForTests();
        Platform::Console::DebugConsole::ResetForTests();
    }

    // A status image on an object of its own, white as the scene leaves it.
    static Engine::Ref<Engine::Image> StatusImage(const std::string& name) {
        return Engine::GameObject::Create(name)->AddComponent<Engine::Image>();
    }

    // The messages of the engine's own information lines (no tag), in order.
    std::vector<std::string> EngineInfo() const { return Messages(Engine::LogType::Log, ""); }
    std::vector<std::string> IapInfo() const { return Messages(Engine::LogType::Log, "iap"); }
    std::vector<std::string> Errors() const {
        std::vector<std::string> messages;
        for (const auto& line : log->Lines(Engine::LogType::Error)) messages.push_back(line.message);
        return messages;
    }
    void ClearLog() const { log->Clear(); }
};

} // namespace SamplesTests
