#include "monetization/ads/EditorAdsProvider.h"

#include "tests/monetization/ads/AdsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using Vorbex::Services::Monetization::EditorConfig;
using Vorbex::Services::Monetization::Ads::Provider::EditorAdsProvider;

class EditorAdsProviderTest : public MonetizationTests::AdsFixture {
protected:
    // Ads that load in 1 s of scaled time, show for 2 s of real time and succeed.
    void Start(EditorConfig config = {true, true, true, 1.0f, 2.0f}) {
        // The settings are replaced before the provider is created and initialised, so nothing it
        // does at start can see the values of an earlier test.
        Vorbex::Services::Monetization::MonetizationConfig::Instance()->Ads()->editorConfig = config;
        events.clear();
        editor = std::make_shared<EditorAdsProvider>();
        editor->Init(nullptr);
        editor->RewardedClosed().Subscribe([this](const std::string& error) { events.push_back("closed:" + error); });
        editor->RewardedRewarded().Subscribe([this] { events.push_back("rewarded"); });
        editor->InterstitialClosed().Subscribe([this](const std::string& error) { events.push_back("closed:" + error); });
    }
    void Over(AD_TYPE type) { mechanism = Make(type, editor); }

    std::shared_ptr<EditorAdsProvider> editor;
    // Closes and rewards in the order they arrive. A close is stored as "closed:" plus its error,
    // so a bare "closed:" means the display ended without one.
    std::vector<std::string> events;
};

TEST_F(EditorAdsProviderTest, StartsInsideInitAndOnlyLogsTheConsent) {
    auto filter = std::make_shared<Vorbex::Services::UI::Orlacon::ConsoleTagEnablerObject>();
    filter->EnableTag(Vorbex::Services::UI::Orlacon::LogSource::Ads, true);
    Vorbex::Services::UI::Orlacon::DovixLog::SetConsoleTagEnablerObject(filter);

    EditorAdsProvider provider;
    std::vector<bool> started;
    // Subscribed before Init because the event is raised inside that call; a later subscriber
    // would miss it.
    provider.ProviderInitialized().Subscribe([&](bool success) { started.push_back(success); });
    provider.Init(nullptr);
    EXPECT_THAT(started, ElementsAre(true));
    EXPECT_EQ(provider.Name(), "EDITOR ADS");
    EXPECT_FALSE(provider.IsReady());

    provider.SetUserConsent(true);
    provider.SetUserConsent(false);
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, " [Editor] : Set UserConsent to True"));
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, " [Editor] : Set UserConsent to False"));
}

TEST_F(EditorAdsProviderTest, UnavailableAdsFailEveryLoadAndRetry) {
    for (const auto& [type, text] : {std::pair{AD_TYPE::REWARDED, "REWARDED AVAILABLE DISABLED"},
                                     std::pair{AD_TYPE::INTERSTITIAL, "INTER AVAILABLE DISABLED"}}) {
        SCOPED_TRACE(text);
        // The fixture is rebuilt by hand for each pair, so the reports and the clock of one ad
        // type do not leak into the next. Start has to follow SetUp.
        TearDown();
        SetUp();
        Start({false, false, true, 1.0f, 2.0f});
        Over(type);
        const std::string name = Lower(type);
        auto load = mechanism->LoadAd();
        // 0.9375 s and 0.0625 s add up to exactly the 1 s load time, both being exact in binary,
        // so the load is seen pending just before its end and settled at it.
        Advance(0.9375);
        EXPECT_TRUE(load.IsPending());
        Advance(0.0625);
        ASSERT_TRUE(load.IsResolved());
        EXPECT_FALSE(load.Value());
        Advance(30);
        EXPECT_FALSE(mechanism->IsAdReady());
        // Only the first attempt reports a start and a failure. The attempts after it leave one
        // retry row each, numbered from 1, and four of them fit into the 30 s.
        EXPECT_THAT(Reports(), ElementsAre("start load " + name,
                                           "failed load " + name + " error=" + text + " response time=1000",
                                           "retry load " + name + " index=1", "retry load " + name + " index=2",
                                           "retry load " + name + " index=3", "retry load " + name + " index=4"));
    }
}

TEST_F(EditorAdsProviderTest, SuccessfulRewardedAdClosesAfterItsRealTimeThenRewardsAtOnce) {
    Start();
    Over(AD_TYPE::REWARDED);
    mechanism->LoadAd();
    Advance(1);
    ASSERT_TRUE(mechanism->IsAdReady());
    std::vector<std::string> shown;
    // The start is raised inside DisplayAd, so this subscription has to exist before the call.
    editor->RewardedStarted().Subscribe([&] { shown.push_back("started"); });
    auto answer = mechanism->DisplayAd("shop");
    EXPECT_THAT(shown, ElementsAre("started"));
    // Real time: a display goes on while the game stands still.
    Engine::Time::SetTimeScale(0.0f);
    // Stops one tick short of the 2 s display; the Tick below completes it.
    Advance(1.9375);
    EXPECT_TRUE(answer.IsPending());
    Tick();
    EXPECT_THAT(events, ElementsAre("closed:", "rewarded"));
    ASSERT_TRUE(answer.IsResolved());
    EXPECT_TRUE(answer.Value());
}

TEST_F(EditorAdsProviderTest, UnsuccessfulDisplaysCloseWithTheirTextAndNoReward) {
    for (const auto& [type, text] : {std::pair{AD_TYPE::REWARDED, "REWARDED FINISHED WITH SUCCESS DISABLED"},
                                     std::pair{AD_TYPE::INTERSTITIAL, "INTER FINISHED WITH SUCCESS DISABLED"}}) {
        SCOPED_TRACE(text);
        TearDown();
        SetUp();
        Start({true, true, false, 1.0f, 2.0f});
        Over(type);
        mechanism->LoadAd();
        Advance(1);
        auto answer = mechanism->DisplayAd("level");
        Advance(2);
        // A rewarded ad would add "rewarded" after its close, so this single entry also shows that
        // no reward was given.
        EXPECT_THAT(events, ElementsAre("closed:" + std::string(text)));
        ASSERT_TRUE(answer.IsResolved());
        EXPECT_FALSE(answer.Value());
    }
}

TEST_F(EditorAdsProviderTest, LoadSlowerThanTheLoadingScreenGivesUpThenShowsLate) {
    UseLoadingScreen();
    // A load of 3 s outlasts the loading screen, which has given up by 2.0625 s.
    Start({true, true, true, 3.0f, 2.0f});
    Over(AD_TYPE::INTERSTITIAL);
    int started = 0;
    editor->InterstitialStarted().Subscribe([&] { ++started; });
    auto answer = mechanism->DisplayAd("level");
    Advance(2.0625);
    ASSERT_TRUE(answer.IsResolved());
    EXPECT_FALSE(answer.Value());
    EXPECT_EQ(started, 0);
    // The clock is now at 3.0625 s, just past the load, and the ad is shown although its request
    // was already answered false.
    Advance(1);
    EXPECT_EQ(started, 1);
    Advance(2);
    EXPECT_THAT(events, ElementsAre("closed:"));
    // The display starts as the load settles, before the load itself is reported, so "start
    // display" stands ahead of "success load".
    EXPECT_THAT(Reports(), ElementsAre("button clicked interstitial location=level", "start load interstitial",
                                       "no fill interstitial location=level", "start display interstitial location=level",
                                       "success load interstitial response time=3000",
                                       "success display interstitial location=level"));
    // The request was answered at the give-up, which asked for the next load: that was this one, so none follows.
    EXPECT_FALSE(mechanism->IsAdReady());
}

TEST_F(EditorAdsProviderTest, BannerNeverLoadsSoItsRequestWaits) {
    Start();
    Over(AD_TYPE::BANNER);
    auto answer = mechanism->DisplayAd("");
    // Far beyond the 1 s load time of the settings, which therefore does not apply to a banner.
    Advance(60);
    EXPECT_TRUE(answer.IsPending());
    EXPECT_FALSE(mechanism->IsAdReady());
}

TEST_F(EditorAdsProviderTest, InstantLoadsAreTimedAndNeverTimeOut) {
    Start({true, true, true, 0.0f, 0.0f});
    Over(AD_TYPE::REWARDED);
    mechanism->LoadAd();
    Advance(40);
    EXPECT_TRUE(mechanism->IsAdReady());
    // A load of 0 s settles with a response time of 0, and the 40 s that follow add no timeout
    // row.
    EXPECT_THAT(Reports(), ElementsAre("start load rewarded", "success load rewarded response time=0"));
    EXPECT_FALSE(log->Contains("No timeout sequence"));
}

} // namespace
