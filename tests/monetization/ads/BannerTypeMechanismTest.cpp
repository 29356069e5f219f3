#include "tests/monetization/ads/AdsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class BannerTypeMechanismTest : public MonetizationTests::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        Build(AD_TYPE::BANNER);
        // A loading screen is never used by the banner.
        UseLoadingScreen();
    }
};

TEST_F(BannerTypeMechanismTest, RequestWaitsForItsLoadWithoutLimitAndCountsAsReadyWhileShown) {
    auto answer = mechanism->DisplayAd("", true);
    EXPECT_FALSE(LoadingScreenShown());
    Advance(60);
    EXPECT_TRUE(answer.IsPending());
    EXPECT_THAT(Reports(), ElementsAre("button clicked banner", "start load banner", "timeout load banner"));

    provider->BannerLoaded().Raise("");
    EXPECT_EQ(provider->Count("DisplayBanner"), 1);
    EXPECT_TRUE(mechanism->IsAdReady());
    // While shown, a request gets the same answer and shows nothing more.
    auto again = mechanism->DisplayAd("");
    EXPECT_EQ(provider->Count("DisplayBanner"), 1);
    EXPECT_TRUE(answer.IsPending());

    provider->BannerHidden().Raise("");
    ASSERT_TRUE(answer.IsResolved() && again.IsResolved());
    EXPECT_TRUE(answer.Value());
    EXPECT_TRUE(again.Value());
    // Still ready: no new load, and the next request shows at once.
    EXPECT_EQ(provider->Count("LoadBanner"), 1);
    EXPECT_THAT(Reports(), ElementsAre("start display banner", "success load banner response time=60250",
                                       "button clicked banner", "success display banner"));
    mechanism->DisplayAd("");
    EXPECT_EQ(provider->Count("DisplayBanner"), 2);
}

TEST_F(BannerTypeMechanismTest, CloseAdAnswersFalseAndHidesAtOnceOrOnceThePendingLoadSettles) {
    // Shown: hidden at once.
    mechanism->LoadAd();
    provider->BannerLoaded().Raise("");
    auto shown = mechanism->DisplayAd("");
    mechanism->CloseAd();
    ASSERT_TRUE(shown.IsResolved());
    EXPECT_FALSE(shown.Value());
    EXPECT_EQ(provider->Count("HideBanner"), 1);

    // Waiting for a load: the request answers false now, the hide waits for the load and nothing is shown.
    TearDown();
    SetUp();
    auto waiting = mechanism->DisplayAd("");
    mechanism->CloseAd();
    ASSERT_TRUE(waiting.IsResolved());
    EXPECT_FALSE(waiting.Value());
    EXPECT_EQ(provider->Count("HideBanner"), 0);
    Advance(3);
    provider->BannerLoaded().Raise("");
    EXPECT_EQ(provider->Count("HideBanner"), 1);
    EXPECT_EQ(provider->Count("DisplayBanner"), 0);
}

TEST_F(BannerTypeMechanismTest, FailedLoadAnswersFalseWithANoFill) {
    auto answer = mechanism->DisplayAd("top");
    provider->BannerLoaded().Raise("no fill");
    ASSERT_TRUE(answer.IsResolved());
    EXPECT_FALSE(answer.Value());
    // The answer (and its no-fill) comes as the load settles, before the failed load is reported.
    EXPECT_THAT(Reports(), ElementsAre("button clicked banner location=top", "start load banner",
                                       "no fill banner location=top",
                                       "failed load banner error=no fill response time=0"));
}

TEST_F(BannerTypeMechanismTest, RequestsWaitingForOneLoadShareOneDisplay) {
    auto first = mechanism->DisplayAd("");
    auto second = mechanism->DisplayAd("");
    provider->BannerLoaded().Raise("");
    EXPECT_EQ(provider->Count("DisplayBanner"), 1);
    provider->BannerHidden().Raise("");
    ASSERT_TRUE(first.IsResolved() && second.IsResolved());
    EXPECT_TRUE(first.Value());
    EXPECT_TRUE(second.Value());
}

TEST_F(BannerTypeMechanismTest, AdapterKeepsTheFirstMechanismOfEachTypeWhileItLives) {
    using namespace Vorbex::Services::Monetization::AdType;
    auto rewarded = std::make_shared<RewardedTypeMechanism>(provider);
    auto secondBanner = std::make_shared<BannerTypeMechanism>(provider);
    ASSERT_EQ(provider->_mechanisms.size(), 2u);
    EXPECT_EQ(*provider->_mechanisms.Find(AD_TYPE::BANNER), mechanism.get());
    EXPECT_EQ(*provider->_mechanisms.Find(AD_TYPE::REWARDED), rewarded.get());
    secondBanner.reset();
    EXPECT_EQ(*provider->_mechanisms.Find(AD_TYPE::BANNER), mechanism.get());
    mechanism.reset();
    EXPECT_FALSE(provider->_mechanisms.Contains(AD_TYPE::BANNER));
    // A mechanism that is gone no longer hears its adapter.
    provider->BannerLoaded().Raise("");
    EXPECT_THAT(Reports(), IsEmpty());
}

} // namespace
