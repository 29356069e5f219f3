/*
 * Runs tests against a freshly composed game whose shared singletons are cleared before and after
 * each test. StartGame composes the services first and then starts the main-thread executor and
 * the timer; Restart clears the singletons and calls it again to imitate a second launch. Await
 * steps frames and turns a promise into text that tests can compare.
 */
#pragma once

#include "app/CompositionRoot.h"

#include "backend/hooks/RequestHooks.h"
#include "backend/save/DataSave.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Templates.h"
#include "foundation/tools/GameTimer.h"
#include "game/analytics/AnalJewels.h"
#include "monetization/ads/BannerBackgroundBehaviour.h"
#include "monetization/analytics/AdsEvents.h"
#include "monetization/analytics/HyperCasualGameEvents.h"
#include "monetization/facade/MonetizationManager.h"
#include "monetization/iap/IAPManager.h"
#include "platform/admediation/AdMediationSdk.h"
#include "platform/console/DebugConsole.h"
#include "platform/purchasing/StorePurchasing.h"
#include "tests/monetization/MonetizationFixture.h"

#include <memory>
#include <string>

namespace AppTests {

// Exactly the game's set-up over the shipped settings assets, with every service and saved value fresh.
class AppFixture : public MonetizationTests::MonetizationFixture {
protected:
    using MonetizationManager = Vorbex::Services::Monetization::MonetizationManager;

    void SetUp() override {
        MonetizationFixture::SetUp();
        ResetMonetization();
        // Has to be in place before a test calls StartGame, so that the services composed there
        // work from the source tree's own assets.
        Engine::Settings::Set("assets-path", std::string(JEWEL_SOURCE_DIR) + "/assets");
    }
    void TearDown() override {
        ResetMonetization();
        MonetizationFixture::TearDown();
    }

    // Saved preferences are not on this list, which lets Restart use it and still find an earlier
    // purchase. A singleton whose static state is reset neither here nor by the base fixture would
    // carry it into the next test.
    static void ResetMonetization() {
        MonetizationManager::ResetForTests();
        Vorbex::Services::Monetization::IAP::IAPManager::ResetForTests();
        Vorbex::Services::ExternalServices::GDPR::GDPRManager::ResetForTests();
        Vorbex::Services::ExternalServices::Analytics::AnalyticsCenter::ResetForTests();
        Vorbex::Services::ExternalServices::Analytics::HyperCasualGameEvents::ResetForTests();
        Vorbex::Services::ExternalServices::Ads::AdsEvents::ResetForTests();
        Vorbex::Services::Monetization::Ads::BannerBackgroundBehaviour::ResetForTests();
        Vorbex::Services::DevTools::Cache::DataCache::ResetForTests();
        Vorbex::Services::DevTools::Request::RequestHooks::ResetForTests();
        Vorbex::Services::CustomUserData::DataSave::ResetForTests();
        Vorbex::Services::Monetization::MonetizationConfig::ResetForTests();
        Vorbex::Tools::Plexa::GameTimer::ResetForTests();
        Tirvane::AnalJewels::ResetForTests();
        Platform::Purchasing::StorePurchasing::ResetForTests();
        Platform::Facebook::FacebookSdk::ResetForTests();
        Platform::AdMediation::AdMediationSdk::ResetForTests();
        Engine::TypeRegistry::ResetForTests();
        Engine::Templates::ResetForTests();
        Platform::Console::DebugConsole::ResetForTests();
    }

    // What the game does when it starts: the composition root, then its own first scene's start-up.
    static void StartGame() {
        Jewel::App::ComposeServices();
        Vorbex::Tools::Plexa::MainThreadExecutor::initPlexaThread(false);
        Vorbex::Tools::Plexa::GameTimer::Init();
    }
    // A new run on this device: only the saved preferences stay.
    static void Restart() {
        // The executor is reset separately because the list above does not include it. The frame
        // loop is left alone, so a test that has built a scene resets that itself before calling
        // this.
        ResetMonetization();
        Vorbex::Tools::Plexa::MainThreadExecutor::ResetForTests();
        StartGame();
    }

    // Steps frames until the promise settles (at most a minute of frames).
    template <class T>
    static std::string Await(const Engine::Promise<T>& promise) {
        // The limit of 3600 frames is 60 seconds at 60 frames a second. A promise still pending
        // then goes to Outcome as it is, so a stuck service cannot hang the test.
        for (int i = 0; i < 3600 && promise.IsPending(); ++i) Frame();
        return Outcome(promise);
    }
    static std::shared_ptr<MonetizationManager> Facade() { return MonetizationManager::Instance(); }
};

} // namespace AppTests
