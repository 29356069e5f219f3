/*
 * Runs a complete ads manager on the scripted adapter and keeps the analytics reports it causes,
 * with typed parameters. SetUp prepares the config, settings and type registry and builds the
 * manager, but leaves it unstarted so that a test can still change them. Init, Start and
 * StartWithReady then go one step further each: the start-up call, a finished start-up, and an ad
 * ready to show. The manager creates its own adapter during Init, so `provider` must be used only
 * after that call. Reading the reports steps frames and empties both recorders.
 */
#pragma once

#include "engine/registry/TypeRegistry.h"
#include "foundation/log/LogText.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/ads/ApplovinProvider.h"
#include "monetization/ads/BannerBackgroundBehaviour.h"
#include "monetization/ads/EditorAdsProvider.h"
#include "platform/admediation/AdMediationSdk.h"
#include "tests/monetization/ads/AdsFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace MonetizationTests {

// A test-name form of a case's description.
inline std::string CaseName(const char* what) {
    std::string name;
    // GoogleTest accepts only letters, digits and underscores here, so "two adapters" becomes
    // "two_adapters". Descriptions must differ in more than punctuation, since names within a
    // suite have to be unique. The cast is needed because isalnum is undefined for negative char
    // values.
    for (const char* c = what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// An ads manager over the scripted adapter, found by the discovery in a registry of the test's; the Ads log
// source is on, and every analytics report is kept with its parameters.
class AdsManagerFixture : public AdsFixture {
protected:
    using AdsManager = Vorbex::Services::Monetization::Ads::AdsManager;
    using IAdsProvider = Vorbex::Services::Monetization::Ads::Provider::IAdsProvider;
    using EditorAdsProvider = Vorbex::Services::Monetization::Ads::Provider::EditorAdsProvider;
    using BannerBackgroundBehaviour = Vorbex::Services::Monetization::Ads::BannerBackgroundBehaviour;

    static constexpr const char* kScriptedName = "Tests.ScriptedAdsProvider";
    // Init throws on an empty id, so SetUp puts this one in the config.
    static constexpr const char* kAdId = "ca-app-pub-0000000000000000~0000000000";

    struct SentEvent {
        std::string key;
        std::shared_ptr<Parameters> parameters;
        // The key, then each parameter as " name=value".
        std::string Text() const {
            std::string text = key;
            for (const auto& [name, value] : *parameters) text += " " + name + "=" + ValueText(value);
            return text;
        }
        // A missing parameter and one that is not a float both give -1000. That cannot be mistaken
        // for -1, which is a real value of rewardedEventDelay.
        float Float(const std::string& name) const {
            const auto* value = parameters->Find(name);
            const float* number = value ? std::get_if<float>(&value->Get()) : nullptr;
            return number ? *number : -1000.0f;
        }
    };

    class SentRecorder final : public Vorbex::Services::ExternalServices::Analytics::IAnalyticsProvider {
    public:
        bool IsReady() override { return true; }
        void Init() override {}
        void SendTransaction(const std::string&, const std::string&, std::int32_t, double,
                             const std::optional<std::string>&, const std::optional<std::string>&,
                             const std::optional<std::string>&) override {}
        void SendEvent(const std::string& key, float, std::shared_ptr<Parameters> parameters) override {
            // The parameters are copied, so a later change to the sender's object does not alter
            // what was kept.
            sent.push_back({key, std::make_shared<Parameters>(*parameters)});
        }
        std::vector<SentEvent> sent;
    };

    void SetUp() override {
        AdsFixture::SetUp();
        using Vorbex::Services::ExternalServices::Analytics::AnalyticsCenter;
        sentRecorder = std::make_shared<SentRecorder>();
        // The ad funnel skips AMPLITUDE.
        AnalyticsCenter::_instance()->_providers.InsertOrAssign(PROVIDERS::ADJUST, sentRecorder);
        AnalyticsCenter::GetGamePlayProviders().push_back(PROVIDERS::ADJUST);
        // Lets the reports already under way arrive, then drops them, so that they do not appear
        // in a test's first Sent().
        Settle();
        sentRecorder->sent.clear();

        // From here the registry holds just the interface and the scripted adapter, so discovery
        // has one candidate and gives no warning about several.
        Engine::TypeRegistry::ResetForTests();
        RegisterInterface();
        Engine::TypeRegistry::Register<ScriptedAdsProvider>(kScriptedName).Interface<IAdsProvider>();
        // Must be set: without this setting the manager takes the simulated provider and never
        // looks in the registry.
        Engine::Settings::Set(AdsManager::kSimulatedAdsSetting, "false");
        Ads()->adMobAndroidId = kAdId;
        auto filter = std::make_shared<Vorbex::Services::UI::Orlacon::ConsoleTagEnablerObject>();
        filter->EnableTag(Vorbex::Services::UI::Orlacon::LogSource::Ads, true);
        // AdsLines reads the Ads lines back from the log, so their source has to be enabled.
        Vorbex::Services::UI::Orlacon::DovixLog::SetConsoleTagEnablerObject(filter);
        BannerBackgroundBehaviour::ResetForTests();
        Platform::AdMediation::AdMediationSdk::ResetForTests();
        manager = std::make_unique<AdsManager>();
    }
    void TearDown() override {
        // The manager and then the adapter are released before the registry that the adapter came
        // from is reset.
        manager.reset();
        provider.reset();
        Engine::TypeRegistry::ResetForTests();
        BannerBackgroundBehaviour::ResetForTests();
        Platform::AdMediation::AdMediationSdk::ResetForTests();
        AdsFixture::TearDown();
    }

    // Kept apart from SetUp because tests that reset the registry must put the interface back
    // before they register adapters for it.
    static void RegisterInterface() {
        Engine::TypeRegistry::Register<IAdsProvider>("Vorbex.Services.Monetization.Ads.Provider.IAdsProvider")
            .AsInterface();
    }
    static std::shared_ptr<Vorbex::Services::Monetization::AdsConfig> Ads() {
        return Vorbex::Services::Monetization::MonetizationConfig::Instance()->Ads();
    }

    // Init, with the scripted adapter then kept in `provider`.
    Engine::Promise<void> Init() {
        // The order matters: the adapter exists only once the manager's Init has run. If that
        // throws, `provider` keeps its former value.
        auto started = manager->Init();
        // Gives null when the manager chose another kind of adapter; the discovery test relies on
        // this.
        provider = std::dynamic_pointer_cast<ScriptedAdsProvider>(manager->_adsProvider);
        return started;
    }
    // Init and the adapter's start, with nothing preloaded, the start-up reports left behind.
    void Start() {
        // With the default settings both ads would load as soon as the adapter starts, and load
        // counts would not begin at 0.
        Ads()->interstitialPreloadingType = Vorbex::Services::Monetization::PreloadingType::NO_PRELOADING;
        Ads()->rewardedPreloadingType = Vorbex::Services::Monetization::PreloadingType::NO_PRELOADING;
        auto started = Init();
        // ASSERT macros return from the enclosing function, so this helper has to return void.
        ASSERT_NE(provider, nullptr);
        provider->ProviderInitialized().Raise(true);
        ASSERT_TRUE(started.IsResolved());
        // Called to discard the reports; it also moves the clock by 0.25 s.
        Sent();
        log->Clear();
    }
    // Start, then a rewarded (or interstitial) ad loaded and ready.
    void StartWithReady(AD_TYPE type) {
        Start();
        // The load is requested on the mechanism itself because Start turned preloading off; the
        // event raised next answers it.
        manager->providerMechanisms.Find(type)->get()->LoadAd();
        LoadedOf(type).Raise("");
        Sent();
    }

    // The reports delivered since the last call, as texts.
    std::vector<std::string> Sent() {
        Advance(0.25);
        std::vector<std::string> texts;
        for (const auto& one : sentRecorder->sent) texts.push_back(one.Text());
        // Both recorders receive the reports, so both are emptied. Otherwise a later Reports()
        // would return old ones.
        sentRecorder->sent.clear();
        recorder->reports.clear();
        return texts;
    }
    // The reports since the last call whose key is `key`.
    std::vector<SentEvent> SentWithKey(const std::string& key) {
        Advance(0.25);
        std::vector<SentEvent> found;
        for (const auto& one : sentRecorder->sent)
            if (one.key == key) found.push_back(one);
        // Reports with other keys are dropped as well. Two calls in a row with different keys do
        // not search the same reports: the second sees only those that arrived after the first.
        sentRecorder->sent.clear();
        recorder->reports.clear();
        return found;
    }

    // The Ads info lines, in order.
    std::vector<std::string> AdsLines() const {
        // Reads without clearing, so the lines build up until the log is cleared. Warnings and
        // errors are left out.
        std::vector<std::string> lines;
        for (const auto& line : log->Lines(Engine::LogType::Log))
            if (line.tag == Vorbex::Services::UI::Orlacon::LogSourceTag(Vorbex::Services::UI::Orlacon::LogSource::Ads))
                lines.push_back(line.message);
        return lines;
    }

    std::shared_ptr<SentRecorder> sentRecorder;
    std::unique_ptr<AdsManager> manager;

private:
    // Unlike ReportRecorder, this also prints floats, in the format the log uses.
    static std::string ValueText(const Vorbex::Services::ExternalServices::Analytics::AnalyticsValue& value) {
        if (const auto* i = std::get_if<std::int32_t>(&value.Get())) return std::to_string(*i);
        if (const auto* f = std::get_if<float>(&value.Get()))
            return Vorbex::Services::UI::Orlacon::LogText::Of(*f);
        if (const auto* s = std::get_if<std::string>(&value.Get())) return *s;
        return "?";
    }
};

} // namespace MonetizationTests
