/*
 * Lets a test play the ad network by hand: a scripted adapter records the operations it is asked
 * for, and the test raises the adapter's events when it wants an answer. The fixture ties that
 * adapter to one mechanism under test and to a recorder that turns analytics reports into text. A
 * test calls Build after SetUp has made the adapter, acts on the mechanism, then compares recorded
 * calls and reports. Engine time moves by stepped frames, and reports need a few of them to
 * arrive, so reading the reports also moves the clock.
 */
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "foundation/log/ConsoleTagEnablerObject.h"
#include "foundation/tools/GameTimer.h"
#include "monetization/ads/AdTypeMechanism.h"
#include "monetization/ads/BannerTypeMechanism.h"
#include "monetization/ads/AdsProviderEvents.h"
#include "monetization/ads/InterstitialTypeMechanism.h"
#include "monetization/ads/RewardedTypeMechanism.h"
#include "monetization/analytics/AdsEvents.h"
#include "tests/monetization/analytics/VocabularyFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace MonetizationTests {

// An adapter driven by the test: it records each operation with the real time of the call and answers nothing by
// itself; the test raises its events whenever it likes.
class ScriptedAdsProvider final : public Vorbex::Services::Monetization::Ads::Provider::AdsProviderEvents {
public:
    struct Call {
        std::string name;
        // Taken from the same clock as AdsFixture::Now(), so the two can be subtracted directly.
        float realTime;
    };

    std::string Name() const override { return "SCRIPTED"; }
    bool IsReady() const override { return true; }
    void Init(Vorbex::Services::Monetization::Ads::AdsManager*) override { Record("Init"); }
    // The argument is folded into the recorded name, so one string comparison checks both the call
    // and its value.
    void SetUserConsent(bool consent) override { Record(consent ? "SetUserConsent True" : "SetUserConsent False"); }
    void LoadInterstitial() override { Load("LoadInterstitial", interstitialLoaded_); }
    void LoadRewarded() override { Load("LoadRewarded", rewardedLoaded_); }
    void LoadBanner() override { Load("LoadBanner", bannerLoaded_); }
    void DisplayInterstitial() override { Record("DisplayInterstitial"); }
    void DisplayRewarded() override { Record("DisplayRewarded"); }
    void DisplayBanner() override { Record("DisplayBanner"); }
    void HideBanner() override { Record("HideBanner"); }

    // How many times an operation was called.
    int Count(const std::string& name) const {
        // Whole names are compared, so "SetUserConsent" without its value counts 0. Each match
        // adds true, that is 1.
        int count = 0;
        for (const auto& call : calls) count += call.name == name;
        return count;
    }
    // Kept in call order; subtracting neighbouring entries gives the gap between two calls.
    std::vector<float> Times(const std::string& name) const {
        std::vector<float> times;
        for (const auto& call : calls)
            if (call.name == name) times.push_back(call.realTime);
        return times;
    }

    // When set, every load is answered inside the call with this text (an empty text is a success).
    std::optional<std::string> answerLoadsWith;

    // Nothing here empties the list, so a count covers the adapter's whole life: a second display
    // is seen as 2, not as 1.
    std::vector<Call> calls;

private:
    void Record(std::string name) { calls.push_back({std::move(name), Engine::Time::RealtimeSinceStartup()}); }
    // The call is recorded before the event is raised, so a handler that runs inside the load
    // already finds it in `calls`.
    void Load(std::string name, AdsDelegate::AdLoaded& loaded) {
        Record(std::move(name));
        // The test is on the optional, not on its text: "" still raises a success, while an unset
        // value leaves the load open until the test raises the event.
        if (answerLoadsWith) loaded.Raise(*answerLoadsWith);
    }
};

// A running analytics centre whose reports of the ad funnel are seen through a ready recorder; frames of 1/16 s, so
// times add up exactly.
class AdsFixture : public VocabularyFixture {
public:
    using AD_TYPE = Vorbex::Services::Monetization::AdType::AD_TYPE;
    // "rewarded", "interstitial", "banner".
    static std::string Lower(AD_TYPE type) {
        return type == AD_TYPE::REWARDED ? "rewarded" : type == AD_TYPE::INTERSTITIAL ? "interstitial" : "banner";
    }

protected:
    using AdTypeMechanism = Vorbex::Services::Monetization::AdType::AdTypeMechanism;
    using Parameters = Vorbex::Services::ExternalServices::Analytics::AnalyticsParameters;

    // A power of two has an exact binary form: four frames make exactly 0.25 and sixteen exactly
    // 1, so tests can compare clock values with ==.
    static constexpr double kFrame = 1.0 / 16.0;
    static constexpr const char* kLoadingScreen = "Ads/LoadingScreen";

    class ReportRecorder final : public KeyRecorder {
    public:
        // The report becomes text on arrival, so later changes to the parameters do not reach it.
        // A report "k" whose location is x5 is kept as "k location=x5". The parameters must not be
        // null.
        void SendEvent(const std::string& key, float, std::shared_ptr<Parameters> parameters) override {
            std::string text = key;
            for (const auto& [name, value] : *parameters) text += " " + name + "=" + Text(value);
            reports.push_back(text);
        }
        // Each report's key, then each parameter as " name=value".
        std::vector<std::string> reports;

    private:
        // Handles integers and strings; another kind, such as a float, becomes "?", so a measured
        // duration does not make the text vary from run to run.
        static std::string Text(const Vorbex::Services::ExternalServices::Analytics::AnalyticsValue& value) {
            if (const auto* i = std::get_if<std::int32_t>(&value.Get())) return std::to_string(*i);
            if (const auto* s = std::get_if<std::string>(&value.Get())) return *s;
            return "?";
        }
    };

    void SetUp() override {
        VocabularyFixture::SetUp();
        Engine::Templates::ResetForTests();
        recorder = std::make_shared<ReportRecorder>();
        using Vorbex::Services::ExternalServices::Analytics::AnalyticsCenter;
        // The centre and the fixture share this one recorder, which is how a test reads what the
        // centre delivered. Any provider already held under FIREBASE is replaced.
        AnalyticsCenter::_instance()->_providers.InsertOrAssign(PROVIDERS::FIREBASE, recorder);
        AnalyticsCenter::GetGamePlayProviders().push_back(PROVIDERS::FIREBASE);
        // The mechanism stays null until the test calls Build.
        provider = std::make_shared<ScriptedAdsProvider>();
    }
    void TearDown() override {
        // The mechanism goes first, while the templates and the base fixture it was built on are
        // still in place.
        mechanism.reset();
        Engine::Templates::ResetForTests();
        VocabularyFixture::TearDown();
    }

    // Takes the adapter as an argument, so a test can put several mechanisms over one adapter or
    // give each its own.
    static std::shared_ptr<AdTypeMechanism> Make(AD_TYPE type,
                                                 std::shared_ptr<ScriptedAdsProvider::IAdsProvider> over) {
        using namespace Vorbex::Services::Monetization::AdType;
        switch (type) {
            case AD_TYPE::REWARDED: return std::make_shared<RewardedTypeMechanism>(over);
            case AD_TYPE::INTERSTITIAL: return std::make_shared<InterstitialTypeMechanism>(over);
            default: return std::make_shared<BannerTypeMechanism>(over);
        }
    }
    void Build(AD_TYPE type) { mechanism = Make(type, provider); }

    static void UseLoadingScreen() {
        // The template adds nothing to its object. It is registered under the same string that the
        // config receives, because the two must match for the screen to be found.
        Engine::Templates::Register(kLoadingScreen, [](Engine::GameObject&) {});
        Vorbex::Services::Monetization::MonetizationConfig::Instance()->Ads()->loadingScreenPrefab = kLoadingScreen;
    }
    static bool LoadingScreenShown() { return Engine::GameObject::Find("LoadingScreen") != nullptr; }

    static void Tick() { Engine::FrameLoop::Step(kFrame); }
    // Steps whole frames for `seconds` of real (and, at time scale 1, scaled) time.
    static void Advance(double seconds) {
        // Rounds to the nearest whole frame: 0.25 s gives 4 steps, 2 s gives 32, and 0.02 s (0.32
        // of a frame) gives none. Zero or a negative time steps nothing.
        for (long i = std::lround(seconds / kFrame); i > 0; --i) Tick();
    }
    static float Now() { return Engine::Time::RealtimeSinceStartup(); }

    // The reports delivered since the last call (waiting a few frames for delivery).
    std::vector<std::string> Reports() {
        // These four frames count as elapsed time, so a test that measures a delay must include
        // the quarter second.
        Advance(0.25);
        return std::exchange(recorder->reports, {});
    }

    // The adapter's loaded, closed and shown events of a type.
    ScriptedAdsProvider::AdsDelegate::AdLoaded& LoadedOf(AD_TYPE type) {
        return type == AD_TYPE::REWARDED       ? provider->RewardedLoaded()
               : type == AD_TYPE::INTERSTITIAL ? provider->InterstitialLoaded()
                                               : provider->BannerLoaded();
    }
    // A banner has no closed event; its hidden event carries the same kind of text and takes that
    // place.
    ScriptedAdsProvider::AdsDelegate::AdClosed& ClosedOf(AD_TYPE type) {
        return type == AD_TYPE::REWARDED       ? provider->RewardedClosed()
               : type == AD_TYPE::INTERSTITIAL ? provider->InterstitialClosed()
                                               : provider->BannerHidden();
    }
    // Must stay equal to the names ScriptedAdsProvider records, otherwise Count answers 0.
    static std::string LoadCall(AD_TYPE type) {
        return type == AD_TYPE::REWARDED ? "LoadRewarded" : type == AD_TYPE::INTERSTITIAL ? "LoadInterstitial" : "LoadBanner";
    }
    static std::string DisplayCall(AD_TYPE type) {
        return type == AD_TYPE::REWARDED       ? "DisplayRewarded"
               : type == AD_TYPE::INTERSTITIAL ? "DisplayInterstitial"
                                               : "DisplayBanner";
    }

    std::shared_ptr<ReportRecorder> recorder;
    std::shared_ptr<ScriptedAdsProvider> provider;
    std::shared_ptr<AdTypeMechanism> mechanism;
};

} // namespace MonetizationTests
