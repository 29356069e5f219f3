/*
 * Checks the ads manager from outside: which adapter it picks and when its start-up ends, how
 * adapter events reach its listeners, when reward callbacks run, how interstitials are paced, and
 * how the banner and its background follow each other. A typical test starts the manager, calls a
 * display method, raises adapter events in a chosen order, then compares the promise, the
 * adapter's calls, the analytics reports and the order of what was heard. Parameterized suites run
 * one scenario over a table of cases. Several tests depend on exact frame counts, and the helpers
 * that read reports use up 0.25 s each.
 */
#include "tests/monetization/ads/AdsManagerFixture.h"

#include "engine/scene/GameObject.h"
#include "monetization/gdpr/GDPRManager.h"
#include "platform/android/GeolocationPlugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using MonetizationTests::ScriptedAdsProvider;
using AD_TYPE = Vorbex::Services::Monetization::AdType::AD_TYPE;
using Vorbex::Services::Monetization::PreloadingType;

std::string Message(const std::exception_ptr& error) { return Vorbex::Services::UI::Orlacon::LogText::Of(error); }

// Manager events and reward callbacks go into the one list `heard`, so a test can check their
// order relative to each other as well as their number.
class AdsManagerTest : public MonetizationTests::AdsManagerFixture {
protected:
    // Every event of the manager, as "Name(text)", in order.
    void HearManager() {
        // Capturing the bare name pointer is enough because every name passed in is a string
        // literal. An event with empty text is written as "Name()".
        auto hear = [this](const char* name) {
            return [this, name](const std::string& text) { heard.push_back(std::string(name) + "(" + text + ")"); };
        };
        // The started and shown events carry no text, so they are written without parentheses.
        auto hearShown = [this](const char* name) { return [this, name] { heard.push_back(std::string(name)); }; };
        // Subscribes to the manager that exists now; one created later is not heard, and a second
        // call would record each event twice.
        manager->InterstitialLoaded.Subscribe(hear("InterstitialLoaded"));
        manager->InterstitialStarted.Subscribe(hearShown("InterstitialStarted"));
        manager->InterstitialClosed.Subscribe(hear("InterstitialClosed"));
        manager->RewardedLoaded.Subscribe(hear("RewardedLoaded"));
        manager->RewardedStarted.Subscribe(hearShown("RewardedStarted"));
        manager->RewardedClosed.Subscribe(hear("RewardedClosed"));
        manager->RewardedRewarded.Subscribe(hear("RewardedRewarded"));
        manager->BannerLoaded.Subscribe(hear("BannerLoaded"));
        manager->BannerShown.Subscribe(hearShown("BannerShown"));
        manager->BannerHidden.Subscribe(hear("BannerHidden"));
    }
    // The returned function holds `this`, so it must not outlive the test. It writes when it runs,
    // not when it is handed over.
    std::function<void()> Callback(const std::string& name) {
        return [this, name] { heard.push_back("callback " + name); };
    }

    std::vector<std::string> heard;
};

// --- start-up -------------------------------------------------------------------------------------------------

TEST_F(AdsManagerTest, AMissingAdIdIsRefusedOnEveryCall) {
    const std::string refusal = "ADS CONFIG : NO ADMOB ID FOUND FOR ANDROID. PLEASE SETUP YOUR ADS CONFIG CORRECTLY :)";
    Ads()->adMobAndroidId.clear();
    try {
        // The refusal is thrown by the call itself rather than delivered through the promise,
        // hence the try block.
        manager->Init();
        FAIL() << "no refusal";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), refusal);
    }
    // As no adapter was created, the same manager can still start normally below once the id is
    // set.
    EXPECT_EQ(manager->_adsProvider, nullptr) << "nothing is started";

    Ads()->adMobAndroidId = kAdId;
    auto started = Init();
    provider->ProviderInitialized().Raise(true);
    EXPECT_TRUE(started.IsResolved());
    // Clearing the id after a good start shows that the check comes before the answer for an
    // already started manager.
    Ads()->adMobAndroidId.clear();
    EXPECT_THROW(manager->Init(), std::runtime_error) << "checked even once started";
}

// Only the interface and the simulated provider are registered, and discovery does not count the
// latter as a candidate. The first call throws.
TEST_F(AdsManagerTest, WithoutAnAdapterTheStartUpFailsAndALaterCallAnswersWithThatFailure) {
    Engine::TypeRegistry::ResetForTests();
    RegisterInterface();
    Engine::TypeRegistry::Register<EditorAdsProvider>("Vorbex.Services.Monetization.Ads.Provider.EditorAdsProvider")
        .Interface<IAdsProvider>();
    try {
        manager->Init();
        FAIL() << "no refusal";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "YOU HAVE NO PROVIDER BRIDGE IMPORTED") << "the simulated one is never picked";
    }
    // The failure is remembered: the second call does not throw but returns a promise already
    // rejected with the same message.
    auto again = manager->Init();
    ASSERT_TRUE(again.IsRejected());
    EXPECT_EQ(Message(again.Error()), "YOU HAVE NO PROVIDER BRIDGE IMPORTED");
}

struct DiscoveryCase {
    const char* what;
    bool applovinFirst;
    bool applovinAbstract;
    // Full type names in the order discovery must return them.
    std::vector<std::string> found;
    const char* warnedFirst; // null: no warning
};

class AdsDiscoveryTest : public MonetizationTests::AdsManagerFixture,
                         public ::testing::WithParamInterface<DiscoveryCase> {};

// The simulated provider is registered first in both cases and must not show up in the result.
// With "two adapters", the scripted one is registered before ApplovinProvider, so both are found,
// the scripted one is used and the warning names it.
TEST_P(AdsDiscoveryTest, TheFirstPickableAdapterInRegistrationOrderIsUsed) {
    const DiscoveryCase& c = GetParam();
    Engine::TypeRegistry::ResetForTests();
    RegisterInterface();
    Engine::TypeRegistry::Register<EditorAdsProvider>("Vorbex.Services.Monetization.Ads.Provider.EditorAdsProvider")
        .Interface<IAdsProvider>();
    // A lambda, so that the case can place this registration before or after the scripted adapter.
    auto registerApplovin = [&] {
        auto builder = Engine::TypeRegistry::Register<ApplovinProvider>("ApplovinProvider");
        builder.Interface<IAdsProvider>();
        // An abstract type is passed over by discovery even when it was registered first, so it
        // neither wins nor causes the warning.
        if (c.applovinAbstract) builder.Abstract();
    };
    if (c.applovinFirst) registerApplovin();
    Engine::TypeRegistry::Register<ScriptedAdsProvider>(kScriptedName).Interface<IAdsProvider>();
    if (!c.applovinFirst) registerApplovin();

    std::vector<std::string> found;
    for (const auto* type : AdsManager::GetTypesOfAdsProvider()) found.push_back(type->FullName());
    EXPECT_EQ(found, c.found);

    // The fixture's Init leaves `provider` null if the manager chose anything but the scripted
    // adapter.
    Init();
    EXPECT_NE(provider, nullptr) << "the scripted adapter is used";
    const std::string warning = "YOU HAVE MORE THAN ONE PROVIDER BRIDGE. Please be sure to clean you project. On "
                                "device, the provider that will be used is : ";
    if (c.warnedFirst) {
        EXPECT_TRUE(log->HasLine(Engine::LogType::Warning, warning + c.warnedFirst));
    } else {
        EXPECT_FALSE(log->Contains(Engine::LogType::Warning, "MORE THAN ONE PROVIDER"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Registries, AdsDiscoveryTest,
    ::testing::Values(DiscoveryCase{"abstract skipped", true, true, {"Tests.ScriptedAdsProvider"}, nullptr},
                      DiscoveryCase{"two adapters", false, false, {"Tests.ScriptedAdsProvider", "ApplovinProvider"},
                                    "Tests.ScriptedAdsProvider"}),
    [](const auto& info) { return MonetizationTests::CaseName(info.param.what); });

TEST_F(AdsManagerTest, TheSimulatedProviderIsTheDefaultAndNeedsNoRegistry) {
    // SetUp turned simulation off; removing the setting brings back the default.
    Engine::Settings::Unset(AdsManager::kSimulatedAdsSetting);
    Engine::TypeRegistry::ResetForTests();
    auto started = manager->Init();
    ASSERT_NE(manager->_adsProvider, nullptr);
    EXPECT_EQ(manager->_adsProvider->Name(), "EDITOR ADS");
    Settle();
    EXPECT_TRUE(started.IsResolved()) << "the simulated provider starts inside Init";

    // A fresh manager is needed, since the first has already started and would not choose a
    // provider again. "yes" is not accepted as a value for this setting and raises an error
    // instead of counting as true or false.
    AdsManager other;
    Engine::Settings::Set(AdsManager::kSimulatedAdsSetting, "yes");
    EXPECT_THROW(other.Init(), Engine::SettingsError);
}

// Init is called three times before the adapter answers. The adapter is initialised once, and its
// single start event settles the promises.
TEST_F(AdsManagerTest, ARepeatedInitAnswersTheSameStartUp) {
    auto first = Init();
    auto second = manager->Init();
    auto third = manager->Init();
    EXPECT_TRUE(second == third);
    EXPECT_TRUE(first.IsPending());
    EXPECT_TRUE(second.IsPending());
    EXPECT_EQ(provider->Count("Init"), 1);

    provider->ProviderInitialized().Raise(true);
    EXPECT_TRUE(first.IsResolved());
    EXPECT_TRUE(second.IsResolved());
    // This test leaves the preloading settings at their defaults, under which both kinds load when
    // the adapter starts.
    EXPECT_EQ(provider->Count("LoadInterstitial"), 1) << "preloaded once";
    EXPECT_EQ(provider->Count("LoadRewarded"), 1);
}

TEST_F(AdsManagerTest, StartUpReportsAndTheAdapterStartingFlag) {
    for (const bool success : {true, false}) {
        SCOPED_TRACE(success);
        // Each round needs its own manager, because one that has started would answer with its
        // earlier start-up.
        manager = std::make_unique<AdsManager>();
        log->Clear();
        auto started = Init();
        EXPECT_THAT(Sent(), ElementsAre("initialize ad provider state=START provider name=SCRIPTED"));
        EXPECT_TRUE(started.IsPending());
        provider->ProviderInitialized().Raise(success);
        EXPECT_TRUE(started.IsResolved()) << "a failed adapter start still counts as started";
        // Contains is used because preloading is left on in this test, so other reports may arrive
        // beside the one checked.
        EXPECT_THAT(Sent(), ::testing::Contains(std::string("initialize ad provider state=") +
                                                (success ? "DONE" : "FAILED") + " provider name=SCRIPTED"));
        EXPECT_THAT(AdsLines(), ::testing::Contains(std::string("[SCRIPTED]: ProviderInitialized => success : ") +
                                                    (success ? "True" : "False")));
        provider->ProviderInitialized().Raise(true);
        // ElementsAre allows exactly one report here, so a repeated start event must not set off
        // anything else that reports.
        EXPECT_THAT(Sent(), ElementsAre("initialize ad provider state=DONE provider name=SCRIPTED"))
            << "a repeated start is reported, the start-up stays settled";
    }
}

struct ConsentCase {
    const char* what;
    bool inEurope;
    const char* stored; // null: never answered
    // The full name the adapter records, value included, as in "SetUserConsent True".
    const char* passed;
};

class AdsConsentTest : public MonetizationTests::AdsManagerFixture, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(AdsConsentTest, OnlyAnAcceptedAdsConsentPassesTrueBeforeTheAdapterStarts) {
    const ConsentCase& c = GetParam();
    // The manager asks for the location through this setting, so no real lookup takes place.
    Engine::Settings::Set(Platform::Android::GeolocationPlugin::kInEuropeSetting, c.inEurope ? "true" : "false");
    if (c.stored) {
        // Writes the cache entry that the consent manager reads, with the case's answer as the
        // only element of "data". Without it the player counts as never asked.
        Engine::Preferences::SetString(
            std::string(Vorbex::Services::ExternalServices::GDPR::GDPRManager::CONSENT_CACHE_KEY),
            std::string(R"({"data":[)") + c.stored + R"(],"lifetime":-1,"date":1600000000000})");
    }
    // The analytics centre already read the answers of an empty store.
    Vorbex::Services::ExternalServices::GDPR::GDPRManager::ResetForTests();
    Init();
    // Guards the two index accesses below.
    ASSERT_GE(provider->calls.size(), 2u);
    // The position is checked as well as the value: the consent must reach the adapter before its
    // Init.
    EXPECT_EQ(provider->calls[0].name, c.passed);
    EXPECT_EQ(provider->calls[1].name, "Init");
}

// Outside Europe consent is passed as true without any answer. In Europe only a stored ADS answer
// of 1 gives true; 2 gives false, and so does a missing answer.
INSTANTIATE_TEST_SUITE_P(Answers, AdsConsentTest,
                         ::testing::Values(ConsentCase{"outside Europe", false, nullptr, "SetUserConsent True"},
                                           ConsentCase{"accepted", true, R"({"ADS": 1})", "SetUserConsent True"},
                                           ConsentCase{"denied", true, R"({"ADS": 2})", "SetUserConsent False"},
                                           ConsentCase{"unknown", true, nullptr, "SetUserConsent False"}),
    [](const auto& info) { return MonetizationTests::CaseName(info.param.what); });

struct PreloadCase {
    const char* what;
    PreloadingType interstitial;
    PreloadingType rewarded;
    // The expected load calls in order, interstitial before rewarded.
    std::vector<std::string> loads;
    bool waits; // the start-up waits for a preload
};

class AdsPreloadTest : public MonetizationTests::AdsManagerFixture, public ::testing::WithParamInterface<PreloadCase> {};

// Loads may begin only after the adapter reports its start. Only PRELOADING_AND_WAITING keeps the
// start-up promise pending until the load is answered; PRELOADING starts the load and lets the
// promise resolve at once.
TEST_P(AdsPreloadTest, PreloadingFollowsEachTypesSetting) {
    const PreloadCase& c = GetParam();
    Ads()->interstitialPreloadingType = c.interstitial;
    Ads()->rewardedPreloadingType = c.rewarded;
    auto started = Init();
    EXPECT_EQ(provider->Count("LoadInterstitial") + provider->Count("LoadRewarded"), 0) << "nothing before the start";
    provider->ProviderInitialized().Raise(true);

    std::vector<std::string> loads;
    // A prefix test: searching backwards from position 0 can match only at the start of the name.
    for (const auto& call : provider->calls)
        if (call.name.rfind("Load", 0) == 0) loads.push_back(call.name);
    EXPECT_EQ(loads, c.loads);
    EXPECT_EQ(started.IsPending(), c.waits);
    // Raised in every case. Where the start-up was waiting, this error ends the wait; elsewhere
    // the promise was already resolved and stays so.
    provider->InterstitialLoaded().Raise("no fill");
    EXPECT_TRUE(started.IsResolved()) << "a failed preload still ends the start-up";
}

INSTANTIATE_TEST_SUITE_P(
    Types, AdsPreloadTest,
    ::testing::Values(
        PreloadCase{"both preloaded", PreloadingType::PRELOADING, PreloadingType::PRELOADING, {"LoadInterstitial", "LoadRewarded"}, false},
        PreloadCase{"interstitial waited for", PreloadingType::PRELOADING_AND_WAITING, PreloadingType::NO_PRELOADING, {"LoadInterstitial"}, true},
        PreloadCase{"rewarded only", PreloadingType::NO_PRELOADING, PreloadingType::PRELOADING, {"LoadRewarded"}, false},
        PreloadCase{"none", PreloadingType::NO_PRELOADING, PreloadingType::NO_PRELOADING, {}, false}),
    [](const auto& info) { return MonetizationTests::CaseName(info.param.what); });

// --- adapter events -------------------------------------------------------------------------------------------

struct RelayCase {
    const char* what;
    // Receives the adapter, so that each row can raise its own event with its own text.
    std::function<void(ScriptedAdsProvider&)> raise;
    const char* line;
    const char* heard;
};

// Builds on AdsManagerTest rather than the plain fixture in order to use HearManager and `heard`.
class AdsRelayTest : public AdsManagerTest, public ::testing::WithParamInterface<RelayCase> {};

// No ad is on display here, so the relay must work without a request behind the event. Start has
// cleared the log, which lets ElementsAre demand exactly one line and one event.
TEST_P(AdsRelayTest, EachAdapterEventIsLoggedThenRaisedByTheManager) {
    Start();
    HearManager();
    GetParam().raise(*provider);
    EXPECT_THAT(AdsLines(), ElementsAre(GetParam().line));
    EXPECT_THAT(heard, ElementsAre(GetParam().heard));
}

// Empty text is logged as "success" and other text as "error: " followed by it, while listeners
// get the text unchanged. The adapter's reward event has no row because the manager does not pass
// it on directly: it adds the placement and may hold it back until the close.
INSTANTIATE_TEST_SUITE_P(
    Events, AdsRelayTest,
    ::testing::Values(
        RelayCase{"banner loaded", [](ScriptedAdsProvider& p) { p.BannerLoaded().Raise(""); },
                  "[SCRIPTED]: BannerLoaded => success", "BannerLoaded()"},
        RelayCase{"banner hidden clean", [](ScriptedAdsProvider& p) { p.BannerHidden().Raise(""); },
                  "[SCRIPTED]: BannerHidden => success", "BannerHidden()"},
        RelayCase{"banner hidden failed", [](ScriptedAdsProvider& p) { p.BannerHidden().Raise("gone"); },
                  "[SCRIPTED]: BannerHidden => error: gone", "BannerHidden(gone)"},
        RelayCase{"banner shown", [](ScriptedAdsProvider& p) { p.BannerShown().Raise(); },
                  "[SCRIPTED]: BannerShown => success", "BannerShown"},
        RelayCase{"interstitial load failed", [](ScriptedAdsProvider& p) { p.InterstitialLoaded().Raise("no fill"); },
                  "[SCRIPTED]: InterstitialLoaded => error: no fill", "InterstitialLoaded(no fill)"},
        RelayCase{"interstitial closed", [](ScriptedAdsProvider& p) { p.InterstitialClosed().Raise(""); },
                  "[SCRIPTED]: InterstitialClosed => success", "InterstitialClosed()"},
        RelayCase{"interstitial started", [](ScriptedAdsProvider& p) { p.InterstitialStarted().Raise(); },
                  "[SCRIPTED]: InterstitialStarted => success", "InterstitialStarted"},
        RelayCase{"rewarded loaded", [](ScriptedAdsProvider& p) { p.RewardedLoaded().Raise(""); },
                  "[SCRIPTED]: RewardedLoaded => success", "RewardedLoaded()"},
        RelayCase{"rewarded started", [](ScriptedAdsProvider& p) { p.RewardedStarted().Raise(); },
                  "[SCRIPTED]: RewardedStarted => success", "RewardedStarted"},
        RelayCase{"rewarded closed failed", [](ScriptedAdsProvider& p) { p.RewardedClosed().Raise("broken"); },
                  "[SCRIPTED]: RewardedClosed => error: broken", "RewardedClosed(broken)"}),
    [](const auto& info) { return MonetizationTests::CaseName(info.param.what); });

// A listener that reacts to the loaded event by asking for readiness must already get true. That
// holds only if the mechanism has handled the event before the manager passes it on.
TEST_F(AdsManagerTest, MechanismsHearTheAdapterBeforeTheManager) {
    Start();
    bool readyWhenHeard = false;
    manager->InterstitialLoaded.Subscribe([&](const std::string&) { readyWhenHeard = manager->IsInterstitialReady(); });
    manager->providerMechanisms.Find(AD_TYPE::INTERSTITIAL)->get()->LoadAd();
    provider->InterstitialLoaded().Raise("");
    EXPECT_TRUE(readyWhenHeard);
    EXPECT_FALSE(manager->IsRewardedReady());
}

TEST_F(AdsManagerTest, LogMessageNamesTheAdapter) {
    Start();
    // Without a text the line still ends in the arrow and a space.
    manager->LogMessage("Method");
    manager->LogMessage("Method", "text");
    EXPECT_THAT(AdsLines(), ElementsAre("[SCRIPTED]: Method => ", "[SCRIPTED]: Method => text"));
}

// --- rewarded -------------------------------------------------------------------------------------------------

TEST_F(AdsManagerTest, RewardBeforeCloseRunsTheCallbackAtTheClose) {
    // Here the reward arrives while the ad is still open. The success report goes out at once, but
    // the callback and the manager's reward event wait for the close.
    StartWithReady(AD_TYPE::REWARDED);
    HearManager();
    auto shown = manager->DisplayRewarded("x5", Callback("x5"));
    EXPECT_EQ(provider->Count("DisplayRewarded"), 1);
    provider->RewardedRewarded().Raise();
    EXPECT_THAT(heard, IsEmpty()) << "nothing until the close";
    auto success = SentWithKey("success display rewarded");
    ASSERT_EQ(success.size(), 1u);
    // With the reward before the close there is no delay to measure, and -1 stands for that.
    EXPECT_EQ(success[0].Float("rewardedEventDelay"), -1.0f);
    EXPECT_THAT(success[0].Text(), HasSubstr("location=x5"));

    provider->RewardedClosed().Raise("");
    // At the close the callback runs first, then the reward event with its placement, then the
    // closed event.
    EXPECT_THAT(heard, ElementsAre("callback x5", "RewardedRewarded(x5)", "RewardedClosed()"));
    ASSERT_TRUE(shown.IsResolved());
    EXPECT_TRUE(shown.Value());
    // Six seconds go past the five after which an unrewarded close would be reported as skipped.
    Advance(6);
    EXPECT_THAT(SentWithKey("skipped rewarded"), IsEmpty());
}

// Some adapters may report the close first. The closed event is then passed on immediately, and
// the reward that follows within the five seconds still runs the callback and prevents the skip
// report.
TEST_F(AdsManagerTest, CloseThenRewardTwoSecondsLaterRunsTheCallbackAtTheReward) {
    StartWithReady(AD_TYPE::REWARDED);
    HearManager();
    manager->DisplayRewarded("x5", Callback("x5"));
    provider->RewardedClosed().Raise("");
    EXPECT_THAT(heard, ElementsAre("RewardedClosed()"));
    Advance(2);
    provider->RewardedRewarded().Raise();
    EXPECT_THAT(heard, ElementsAre("RewardedClosed()", "callback x5", "RewardedRewarded(x5)"));
    auto success = SentWithKey("success display rewarded");
    ASSERT_EQ(success.size(), 1u);
    // The tolerance is slightly more than one frame of 0.0625 s, so the delay may be off by a
    // single frame.
    EXPECT_NEAR(success[0].Float("rewardedEventDelay"), 2.0f, 0.07f);
    Advance(6);
    EXPECT_THAT(SentWithKey("skipped rewarded"), IsEmpty());
}

TEST_F(AdsManagerTest, ACleanCloseWithoutRewardIsReportedSkippedOnceFiveSecondsLater) {
    StartWithReady(AD_TYPE::REWARDED);
    HearManager();
    auto shown = manager->DisplayRewarded("x5", Callback("x5"));
    provider->RewardedClosed().Raise("");
    // The promise tells whether the ad closed without error, not whether a reward was given; code
    // that grants something must use the callback.
    EXPECT_TRUE(shown.Value()) << "a clean close answers true, reward or not";
    // SentWithKey adds 0.25 s to each wait. The first check therefore ends at 4.75 s, before the
    // limit. The next half second leads to 5.25 s, past it, and the read after that collects the
    // report at 5.5 s.
    Advance(4.5);
    EXPECT_THAT(SentWithKey("skipped rewarded"), IsEmpty());
    Advance(0.5);
    auto skipped = SentWithKey("skipped rewarded");
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_THAT(skipped[0].Text(), HasSubstr("location=x5"));
    // A long further wait shows that the report is sent once and not repeated.
    Advance(10);
    EXPECT_THAT(SentWithKey("skipped rewarded"), IsEmpty());
    EXPECT_THAT(heard, ElementsAre("RewardedClosed()")) << "no callback";
}

TEST_F(AdsManagerTest, AnErrorCloseRunsNoCallbackAndReportsNoSkip) {
    StartWithReady(AD_TYPE::REWARDED);
    HearManager();
    auto shown = manager->DisplayRewarded("x5", Callback("x5"));
    // An error text makes the close count as a failure: the promise gives false, and no
    // five-second wait for a reward ends in a skip report.
    provider->RewardedClosed().Raise("broken");
    ASSERT_TRUE(shown.IsResolved());
    EXPECT_FALSE(shown.Value());
    Advance(6);
    EXPECT_THAT(SentWithKey("skipped rewarded"), IsEmpty());
    EXPECT_THAT(heard, ElementsAre("RewardedClosed(broken)"));
}

TEST_F(AdsManagerTest, TheCallbackOfAPlacementRunsOnce) {
    Start();
    HearManager();
    // Not ready and no loading screen: refused at once, its callback kept under its own placement.
    EXPECT_FALSE(manager->DisplayRewarded("Get vip", Callback("Get vip")).Value());
    // Makes the rewarded ad ready, so the next request reaches the adapter instead of being
    // refused.
    provider->RewardedLoaded().Raise("");
    manager->DisplayRewarded("x5", Callback("replaced"));
    // Asking again for the same placement while its ad is open does not show a second ad, but the
    // new callback takes the place of the old one.
    manager->DisplayRewarded("x5", Callback("x5"));
    EXPECT_EQ(provider->Count("DisplayRewarded"), 1);
    provider->RewardedRewarded().Raise();
    provider->RewardedClosed().Raise("");
    // A second reward after the close finds no callback left for "x5", since the first one used it
    // up.
    provider->RewardedRewarded().Raise();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "callback x5"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "callback replaced"), 0);
    // The refused request's callback is stored under another placement, so the reward for "x5"
    // must not run it.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "callback Get vip"), 0);
}

TEST_F(AdsManagerTest, ACallbackGivenBeforeTheStartUpSurvivesThePreloading) {
    auto started = Init();
    // Set between Init, which creates the adapter, and the start event, which triggers preloading.
    // The preload is thus answered inside the load call, and the ad is ready by the time the
    // waiting display goes on.
    provider->answerLoadsWith = "";
    HearManager();
    // Requested before the adapter has started, so the display is held back. The start event below
    // preloads the ads and then shows this one, with its callback still in place.
    auto shown = manager->DisplayRewarded("x5", Callback("x5"));
    provider->ProviderInitialized().Raise(true);
    EXPECT_EQ(provider->Count("DisplayRewarded"), 1);
    provider->RewardedRewarded().Raise();
    provider->RewardedClosed().Raise("");
    EXPECT_THAT(heard, ::testing::Contains("callback x5"));
    EXPECT_TRUE(shown.Value());
}

// --- pacing ---------------------------------------------------------------------------------------------------

TEST_F(AdsManagerTest, PacedInterstitialsWaitForTheCoolDown) {
    StartWithReady(AD_TYPE::INTERSTITIAL);
    // Nothing has closed yet: the first paced interstitial waits until the game clock reaches minimumTime.
    const float now = Vorbex::Tools::Plexa::GameTimer::GetTime();
    // Rounds up and adds one, since minimumTime is an integer: the target lies at least one second
    // ahead and less than two. From a clock at 3.25 it is 5.
    const int minimum = static_cast<int>(std::ceil(now)) + 1;
    Ads()->minimumTime = minimum;
    auto tooEarly = manager->DisplayInterstitial("After cut");
    ASSERT_TRUE(tooEarly.IsResolved());
    EXPECT_FALSE(tooEarly.Value());
    // Stops one frame short of the target. From 3.25 to 5 that is 1.6875 s, or 27 frames, and the
    // single Tick below makes the 28th.
    Advance(minimum - now - kFrame);
    EXPECT_FALSE(manager->IsConditionalDisplay());
    Tick();
    // Exact equality is meant: it proves that the next check runs on the boundary itself and not
    // one frame after it.
    EXPECT_EQ(Vorbex::Tools::Plexa::GameTimer::GetTime(), static_cast<float>(minimum));
    EXPECT_TRUE(manager->IsConditionalDisplay()) << "equal to minimumTime is enough";
    EXPECT_THAT(Sent(), IsEmpty()) << "a paced refusal reports nothing";

    auto shown = manager->DisplayInterstitial("After cut");
    EXPECT_EQ(provider->Count("DisplayInterstitial"), 1);
    provider->InterstitialClosed().Raise("");
    EXPECT_TRUE(shown.Value());
    // The interval is now counted from this close, so being past minimumTime on the game clock is
    // no longer enough.
    EXPECT_FALSE(manager->IsConditionalDisplay()) << "a clean close restarts the cool-down";
    Sent();

    // The false argument skips the cool-down check. The report of the click shows that the request
    // got through, whereas a paced refusal leaves no report.
    auto unpaced = manager->DisplayInterstitial("After cut", false);
    EXPECT_THAT(Sent(), ::testing::Contains("button clicked interstitial location=After cut"))
        << "without pacing the request reaches the mechanism";
    EXPECT_TRUE(unpaced.IsResolved());

    // With no interval required the answer changes at once, with no time passing and no new
    // manager.
    Ads()->minimumTime = 0;
    EXPECT_TRUE(manager->IsConditionalDisplay()) << "the settings are read at each call";
}

// Rewarded ads and interstitials share one cool-down. Three seconds have gone by with a minimum of
// two, so an interstitial would be allowed. The reward then restarts the count, and as no frame is
// stepped afterwards the paced request is refused.
TEST_F(AdsManagerTest, AGrantedRewardRestartsTheCoolDown) {
    Ads()->minimumTime = 2;
    StartWithReady(AD_TYPE::REWARDED);
    Advance(3);
    EXPECT_TRUE(manager->IsConditionalDisplay());
    manager->DisplayRewarded("x5", [] {});
    provider->RewardedRewarded().Raise();
    provider->RewardedClosed().Raise("");
    auto paced = manager->DisplayInterstitial("After cut");
    ASSERT_TRUE(paced.IsResolved());
    EXPECT_FALSE(paced.Value());
}

// --- banner ---------------------------------------------------------------------------------------------------

// Like the game's placeholder: overrides SetActive without calling the base.
class RecordingBackground final : public Vorbex::Services::Monetization::Ads::BannerBackgroundBehaviour {
public:
    void SetActive(bool status) override { calls.push_back(status); }
    // The switches in order, so a test sees repeated ones too and not merely the final state.
    std::vector<bool> calls;
};

struct BannerCase {
    const char* what;
    std::vector<bool> hides; // saveIfWasDisplaying of each HideBanner
    // Whether ReDisplayBanner is expected to bring the banner back after these hides.
    bool redisplayed;
};

class AdsBannerTest : public AdsManagerTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(AdsBannerTest, ReDisplayBannerShowsWhatWasLastHiddenWithMemory) {
    const BannerCase& c = GetParam();
    auto holder = Engine::GameObject::Create("Banner placeholder");
    // Must exist before the banner is displayed, as the manager looks the background up in the
    // scene and carries on without one if there is none.
    auto background = holder->AddComponent<RecordingBackground>();
    Start();

    auto banner = manager->DisplayBanner();
    EXPECT_TRUE(manager->IsDisplayingBanner());
    EXPECT_EQ(provider->Count("LoadBanner"), 1);
    provider->BannerLoaded().Raise("");
    EXPECT_EQ(provider->Count("DisplayBanner"), 1);
    // The promise covers the banner's whole time on screen, so it stays open after the display and
    // settles when the banner goes.
    EXPECT_TRUE(banner.IsPending());

    // Each hide is passed to the adapter and the background, even if the banner is already hidden;
    // the counts below rely on that.
    for (const bool save : c.hides) manager->HideBanner(save);
    EXPECT_FALSE(manager->IsDisplayingBanner());
    ASSERT_TRUE(banner.IsResolved());
    EXPECT_FALSE(banner.Value()) << "hidden through HideBanner";
    EXPECT_EQ(provider->Count("HideBanner"), static_cast<int>(c.hides.size()));

    auto again = manager->ReDisplayBanner();
    // The second display needs no second load event, because a banner loaded once remains ready.
    EXPECT_EQ(provider->Count("DisplayBanner"), c.redisplayed ? 2 : 1);
    EXPECT_EQ(manager->IsDisplayingBanner(), c.redisplayed);
    if (!c.redisplayed) {
        ASSERT_TRUE(again.IsResolved());
        EXPECT_FALSE(again.Value());
    }
    // One true for the display, one false for each hide, and a last true if the banner returns.
    // "saved twice" gives true, false, false, true.
    std::vector<bool> expected{true};
    for (std::size_t i = 0; i < c.hides.size(); ++i) expected.push_back(false);
    if (c.redisplayed) expected.push_back(true);
    EXPECT_EQ(background->calls, expected);
}

// A saving hide remembers a banner that was showing, and repeating it keeps that memory. A hide
// without saving erases it. In "not saved then saved" the second hide finds neither a visible
// banner nor a memory, so nothing comes back.
INSTANTIATE_TEST_SUITE_P(Hides, AdsBannerTest,
                         ::testing::Values(BannerCase{"saved twice", {true, true}, true},
                                           BannerCase{"not saved", {false}, false},
                                           BannerCase{"saved then not", {true, false}, false},
                                           BannerCase{"not saved then saved", {false, true}, false}),
    [](const auto& info) { return MonetizationTests::CaseName(info.param.what); });

TEST_F(AdsManagerTest, TheBannerAnswersTrueWhenTheAdapterHidesItCleanly) {
    Start();
    auto banner = manager->DisplayBanner();
    provider->BannerLoaded().Raise("");
    // The adapter ends the banner itself here. With empty text that gives true, unlike HideBanner,
    // which settles the promise with false.
    provider->BannerHidden().Raise("");
    ASSERT_TRUE(banner.IsResolved());
    EXPECT_TRUE(banner.Value());

    auto failed = manager->DisplayBanner();
    EXPECT_EQ(provider->Count("DisplayBanner"), 2) << "a banner once loaded counts as ready";
    provider->BannerHidden().Raise("gone");
    EXPECT_FALSE(failed.Value());
}

// Both requests are made before Init. They must be kept and carried out in their original order
// once the adapter has started.
TEST_F(AdsManagerTest, BannerOperationsBeforeTheStartWaitForIt) {
    auto holder = Engine::GameObject::Create("Banner placeholder");
    auto background = holder->AddComponent<RecordingBackground>();
    // With preloading off, the start event alone finishes the start-up and releases the waiting
    // requests.
    Ads()->interstitialPreloadingType = PreloadingType::NO_PRELOADING;
    Ads()->rewardedPreloadingType = PreloadingType::NO_PRELOADING;
    auto banner = manager->DisplayBanner();
    manager->HideBanner();
    Init();
    EXPECT_TRUE(background->calls.empty());
    EXPECT_EQ(provider->Count("LoadBanner"), 0);
    provider->ProviderInitialized().Raise(true);
    // Shown and then hidden: the reverse order would leave the background visible with no banner
    // wanted.
    EXPECT_EQ(background->calls, (std::vector<bool>{true, false}));
    // The hide that follows does not undo the load already requested by the display.
    EXPECT_EQ(provider->Count("LoadBanner"), 1);
}

TEST_F(AdsManagerTest, WithoutABackgroundTheBannerIsStillShownAndHidden) {
    Start();
    manager->DisplayBanner();
    provider->BannerLoaded().Raise("");
    manager->HideBanner();
    EXPECT_EQ(provider->Count("DisplayBanner"), 1);
    EXPECT_EQ(provider->Count("HideBanner"), 1);
    // A missing background is a normal situation for the manager and must not be logged as an
    // error.
    EXPECT_EQ(log->Count(Engine::LogType::Error), 0u);
}

// --- background -----------------------------------------------------------------------------------------------

class BannerBackgroundTest : public MonetizationTests::AdsManagerFixture {};

TEST_F(BannerBackgroundTest, TheBaseSwitchesTheBackgroundsObjectOrSaysItIsNotLinked) {
    auto holder = Engine::GameObject::Create("Banner");
    auto background = holder->AddComponent<BannerBackgroundBehaviour>();
    // With no image linked, the switch logs an error and returns normally.
    background->SetActive(true);
    EXPECT_TRUE(log->HasLine(Engine::LogType::Error,
                             "BannerBackgroundBehaviour : You forgot to link the Background image"));

    auto picture = Engine::GameObject::Create("Picture");
    background->Background = picture->AddComponent<Engine::Image>();
    background->SetActive(false);
    // The switch acts on the object that carries the image, while the component's own object stays
    // active, as checked below.
    EXPECT_FALSE(picture->ActiveSelf());
    background->SetActive(true);
    EXPECT_TRUE(picture->ActiveSelf());
    EXPECT_TRUE(holder->ActiveSelf());
    EXPECT_FALSE(log->Contains(Engine::LogType::Warning, "BannerBackgroundBehaviour"));
}

TEST_F(BannerBackgroundTest, ABackgroundOnItsOwnObjectIsWarnedAboutWhenItWakes) {
    auto holder = Engine::GameObject::Create("Banner");
    // The component wakes when its object becomes active. Keeping the holder inactive gives time
    // to link the image first; otherwise the check would run before there was anything to compare.
    holder->SetActive(false);
    auto background = holder->AddComponent<BannerBackgroundBehaviour>();
    background->Background = holder->AddComponent<Engine::Image>();
    // This activation wakes the component, which now finds its image on its own object and warns.
    holder->SetActive(true);
    EXPECT_TRUE(log->HasLine(Engine::LogType::Warning,
                             "BannerBackgroundBehaviour : Do not use the same object to host the Background Image"));
}

TEST_F(BannerBackgroundTest, InstanceFindsADerivedComponentAndFindsAgainOnceItIsDestroyed) {
    EXPECT_EQ(BannerBackgroundBehaviour::Instance(), nullptr);
    auto first = Engine::GameObject::Create("First")->AddComponent<RecordingBackground>();
    // The lookup accepts a derived component. The explicit Ref conversion is there to compare both
    // as the base type.
    EXPECT_TRUE(BannerBackgroundBehaviour::Instance() == Engine::Ref<BannerBackgroundBehaviour>(first));
    auto second = Engine::GameObject::Create("Second")->AddComponent<BannerBackgroundBehaviour>();
    // The component found first is kept, so adding another one does not change the answer.
    EXPECT_TRUE(BannerBackgroundBehaviour::Instance() == Engine::Ref<BannerBackgroundBehaviour>(first)) << "held";
    // Destroyed immediately rather than at the end of a frame, so the very next Instance() call
    // has to drop the kept component and search again.
    Engine::Object::DestroyImmediate(Engine::Ref<Engine::Object>(first->GetGameObject()));
    EXPECT_TRUE(BannerBackgroundBehaviour::Instance() == second);
}

} // namespace
