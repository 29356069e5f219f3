#pragma once

#include "engine/prefs/Preferences.h"
#include "foundation/json/JSON.h"
#include "monetization/iap/IAPManager.h"
#include "platform/purchasing/StorePurchasing.h"
#include "tests/monetization/MonetizationFixture.h"

#include <exception>
#include <memory>
#include <string>

namespace MonetizationTests {

// The monetization fixture with the purchases service and the store stand-in fresh, and settings holding
// a consumable, a non-consumable, a subscription and the no-ads product.
class IAPFixture : public MonetizationFixture {
protected:
    using IAPManager = Vorbex::Services::Monetization::IAP::IAPManager;
    using StorePurchasing = Platform::Purchasing::StorePurchasing;

    static constexpr const char* kSettings = R"({"iap": {
        "noAds": {"bundle": "noads.id", "type": "NON_CONSOMABLE"},
        "otherProducts": [
            {"name": "gems", "bundle": "gems.id", "type": "CONSOMABLE"},
            {"name": "pack", "bundle": "pack.id", "type": "NON_CONSOMABLE"},
            {"name": "vip", "bundle": "vip.id", "type": "AUTO_RENEW_SUB"}],
        "editorConfig": {"purchaseInitTime": 1, "purchaseResponseTime": 2, "restoreTime": 3}}})";

    void SetUp() override {
        MonetizationFixture::SetUp();
        ResetIAP();
        Configure(kSettings);
    }
    void TearDown() override {
        ResetIAP();
        MonetizationFixture::TearDown();
    }
    static void ResetIAP() {
        IAPManager::ResetForTests();
        StorePurchasing::ResetForTests();
    }
    static void Configure(const std::string& settings) {
        Engine::Resources::Put("Monetization/MonetizationConfig", settings);
        Vorbex::Services::Monetization::MonetizationConfig::ResetForTests();
    }

    // The manager initialised over an initialised store.
    static std::shared_ptr<IAPManager> Started() {
        auto manager = IAPManager::Instance();
        manager->Init();
        StorePurchasing::FinishInitialize();
        return manager;
    }

    // A new run on this device: the services and the store forget everything; the preferences stay.
    static void Restart() {
        ResetIAP();
        Vorbex::Services::DevTools::Cache::DataCache::ResetForTests();
    }

    // The JSON text a data-cache entry holds in the preferences, "" without one.
    static std::string SavedText(const std::string& key) {
        const std::string stored = Engine::Preferences::GetString(key);
        if (stored.empty()) return "";
        return Vorbex::Libs::JSON::JSON::Parse(stored)->Get("data")->Get(0)->ToString();
    }
};

} // namespace MonetizationTests
