#pragma once

#include "foundation/tools/GameTimer.h"
#include "monetization/analytics/AdsEvents.h"
#include "monetization/analytics/CommonEvents.h"
#include "monetization/analytics/HyperCasualGameEvents.h"
#include "monetization/analytics/VocabularyHelpers.h"
#include "tests/monetization/MonetizationFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace MonetizationTests {

// A running centre whose social provider is ready, with AMPLITUDE added to the game-play list and played by a
// recorder, so each event shows both what it carried (the social stand-in's app events) and which of the two
// lists it went to.
class VocabularyFixture : public MonetizationFixture {
protected:
    using PROVIDERS = Vorbex::Services::ExternalServices::Analytics::AnalyticsCenter::PROVIDERS;
    using AppEventParameters = Platform::Facebook::AppEventParameters;

    class KeyRecorder : public Vorbex::Services::ExternalServices::Analytics::IAnalyticsProvider {
    public:
        bool IsReady() override { return true; }
        void Init() override {}
        void SendTransaction(const std::string&, const std::string&, std::int32_t, double,
                             const std::optional<std::string>&, const std::optional<std::string>&,
                             const std::optional<std::string>&) override {}
        void SendEvent(const std::string& key, float,
                       std::shared_ptr<Vorbex::Services::ExternalServices::Analytics::AnalyticsParameters>) override {
            keys.push_back(key);
        }
        void SetUserProperty(const std::string& key, std::int32_t) override { properties.push_back(key); }
        std::vector<std::string> keys;
        std::vector<std::string> properties;
    };

    struct Sent {
        std::string key;
        float value = 0.0f;
        AppEventParameters parameters;
        bool toAmplitude = false;
    };

    void SetUp() override {
        MonetizationFixture::SetUp();
        ResetVocabularies();
        StartCentre();
    }
    void TearDown() override {
        ResetVocabularies();
        MonetizationFixture::TearDown();
    }

    static void ResetVocabularies() {
        using namespace Vorbex::Services::ExternalServices;
        Ads::AdsEvents::ResetForTests();
        Analytics::HyperCasualGameEvents::ResetForTests();
        Analytics::CommonEvents::ResetForTests();
        Analytics::Vocabulary::ResetForTests();
        Vorbex::Tools::Plexa::GameTimer::ResetForTests();
    }

    void StartCentre() {
        using Vorbex::Services::ExternalServices::Analytics::AnalyticsCenter;
        AnalyticsCenter::Init();
        Platform::Facebook::FacebookSdk::FinishInit(true);
        amplitude = std::make_shared<KeyRecorder>();
        AnalyticsCenter::_instance()->_providers.InsertOrAssign(PROVIDERS::AMPLITUDE, amplitude);
        AnalyticsCenter::GetGamePlayProviders().push_back(PROVIDERS::AMPLITUDE);
        Settle();
        seen_ = Platform::Facebook::FacebookSdk::AppEvents().size();
        amplitude->keys.clear();
    }

    // A new run on the same device: the preferences stay, the cache, the centre and every vocabulary start anew.
    void Restart() {
        Vorbex::Services::DevTools::Cache::DataCache::ResetForTests();
        Vorbex::Services::ExternalServices::Analytics::AnalyticsCenter::ResetForTests();
        ResetVocabularies();
        StartCentre();
    }

    // Every event delivered since the last call, in order.
    std::vector<Sent> Delivered() {
        Settle();
        std::vector<Sent> sent;
        const auto events = Platform::Facebook::FacebookSdk::AppEvents();
        for (std::size_t i = seen_; i < events.size(); ++i) {
            Sent one{events[i].logEvent, events[i].valueToSum.value_or(0.0f), events[i].parameters, false};
            for (const auto& key : amplitude->keys) one.toAmplitude |= key == one.key;
            sent.push_back(std::move(one));
        }
        seen_ = events.size();
        amplitude->keys.clear();
        return sent;
    }
    // The one event delivered since the last call.
    Sent DeliveredOne() {
        auto sent = Delivered();
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? Sent{} : sent.front();
    }

    // The keys, with " (all)" for those that also went to AMPLITUDE.
    static std::vector<std::string> Keys(const std::vector<Sent>& sent) {
        std::vector<std::string> keys;
        for (const auto& one : sent) keys.push_back(one.key + (one.toAmplitude ? " (all)" : ""));
        return keys;
    }

    static std::shared_ptr<Vorbex::Libs::JSON::JSONObject> Saved(const std::string& key) {
        return Vorbex::Services::DevTools::Cache::DataCache::GetJSONObject(key);
    }

    std::shared_ptr<KeyRecorder> amplitude;

private:
    std::size_t seen_ = 0;
};

} // namespace MonetizationTests
