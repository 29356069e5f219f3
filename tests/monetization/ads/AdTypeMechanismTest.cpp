#include "tests/monetization/ads/AdsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using MonetizationTests::ScriptedAdsProvider;
using AD_TYPE = Vorbex::Services::Monetization::AdType::AD_TYPE;

// The gaps between consecutive calls, so a frame of scheduling slack does not add up.
std::vector<float> Gaps(const std::vector<float>& times) {
    std::vector<float> gaps;
    for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
    return gaps;
}

class AdTypeMechanismTest : public MonetizationTests::AdsFixture, public ::testing::WithParamInterface<AD_TYPE> {
protected:
    AD_TYPE type() const { return GetParam(); }
    std::string Key(const std::string& base) const { return base + " " + Lower(type()); }
};

// Loads behave alike for every type.
class AdLoadTest : public AdTypeMechanismTest {};

TEST_P(AdLoadTest, LoadTableReportsEachStepWithItsResponseTime) {
    Build(type());
    EXPECT_FALSE(mechanism->IsAdReady());

    // idle -> loading
    auto first = mechanism->LoadAd();
    EXPECT_TRUE(first.IsPending());
    EXPECT_EQ(provider->Count(LoadCall(type())), 1);
    // loading: the same load is returned, nothing new is asked
    Advance(0.5);
    EXPECT_TRUE(mechanism->LoadAd() == first);
    EXPECT_EQ(provider->Count(LoadCall(type())), 1);
    Advance(0.75);
    // loading -> retrying: the load answers false at once
    LoadedOf(type()).Raise("no fill");
    ASSERT_FALSE(first.IsPending());
    EXPECT_FALSE(first.Value());
    EXPECT_FALSE(mechanism->IsAdReady());
    EXPECT_THAT(Reports(), ElementsAre(Key("start load"), Key("failed load") + " error=no fill response time=1250"));

    // retrying -> loading: LoadAd starts anew (the waiting retry is dropped)
    auto second = mechanism->LoadAd();
    EXPECT_TRUE(second.IsPending());
    EXPECT_EQ(provider->Count(LoadCall(type())), 2);
    Advance(1.5);
    // loading -> ready
    LoadedOf(type()).Raise("");
    ASSERT_TRUE(second.IsResolved());
    EXPECT_TRUE(second.Value());
    EXPECT_TRUE(mechanism->IsAdReady());
    // ready: answered at once, nothing asked
    auto third = mechanism->LoadAd();
    ASSERT_TRUE(third.IsResolved());
    EXPECT_TRUE(third.Value());
    EXPECT_EQ(provider->Count(LoadCall(type())), 2);
    EXPECT_THAT(Reports(), ElementsAre(Key("start load"), Key("success load") + " response time=1500"));

    // The dropped retry never comes, and a later failed answer while ready goes back to retrying.
    Advance(5);
    EXPECT_EQ(provider->Count(LoadCall(type())), 2);
    LoadedOf(type()).Raise("expired");
    EXPECT_FALSE(mechanism->IsAdReady());
    EXPECT_THAT(Reports(), ElementsAre(Key("failed load") + " error=expired response time=6750"));
    EXPECT_FALSE(log->Contains("No timeout sequence"));
}

TEST_P(AdLoadTest, FiveFailuresGiveOneFailedLoadAndFourRetriesThenNothingUntilLoadAd) {
    Build(type());
    provider->answerLoadsWith = "no fill";
    auto load = mechanism->LoadAd();
    ASSERT_TRUE(load.IsResolved());
    EXPECT_FALSE(load.Value());
    Advance(20);
    EXPECT_THAT(Gaps(provider->Times(LoadCall(type()))), ElementsAre(::testing::FloatNear(0.5f, 0.07f),
                                                                      ::testing::FloatNear(1.0f, 0.07f),
                                                                      ::testing::FloatNear(2.0f, 0.07f),
                                                                      ::testing::FloatNear(4.0f, 0.07f)));
    EXPECT_THAT(Reports(), ElementsAre(Key("start load"), Key("failed load") + " error=no fill response time=0",
                                       Key("retry load") + " index=1", Key("retry load") + " index=2",
                                       Key("retry load") + " index=3", Key("retry load") + " index=4"));
    EXPECT_FALSE(mechanism->IsAdReady());

    // Only LoadAd tries again, with a fresh count.
    mechanism->LoadAd();
    Advance(20);
    EXPECT_EQ(provider->Count(LoadCall(type())), 10);
    EXPECT_EQ(Reports().size(), 6u);
}

TEST_P(AdLoadTest, RetrySuccessIsSilentAndTheCountSurvivesIt) {
    Build(type());
    mechanism->LoadAd();
    LoadedOf(type()).Raise("no fill");
    Advance(0.75);
    ASSERT_EQ(provider->Count(LoadCall(type())), 2);
    LoadedOf(type()).Raise("");
    EXPECT_TRUE(mechanism->IsAdReady());
    EXPECT_THAT(Reports(), ElementsAre(Key("start load"), Key("failed load") + " error=no fill response time=0",
                                       Key("retry load") + " index=1"));

    // The success reset the delay (0.5 s again) but not the count: the next retry is the second, and after three
    // more failures (five in all) the mechanism gives up.
    provider->answerLoadsWith = "no fill";
    LoadedOf(type()).Raise("expired");
    const float failedAt = Now();
    Advance(20);
    const auto times = provider->Times(LoadCall(type()));
    ASSERT_EQ(times.size(), 5u);
    EXPECT_NEAR(times[2] - failedAt, 0.5f, 0.07f);
    EXPECT_THAT(Reports(), ElementsAre(Key("retry load") + " index=2", Key("retry load") + " index=3",
                                       Key("retry load") + " index=4"));
}

TEST_P(AdLoadTest, RetriesPauseWhileTimeStandsStillAndTheTimeOutDoesNot) {
    Build(type());
    mechanism->LoadAd();
    Engine::Time::SetTimeScale(0.0f);
    Advance(10);
    LoadedOf(type()).Raise("no fill");
    Advance(25);
    EXPECT_EQ(provider->Count(LoadCall(type())), 1);
    EXPECT_THAT(Reports(), ElementsAre(Key("start load"), Key("failed load") + " error=no fill response time=10000"));
    Engine::Time::SetTimeScale(1.0f);
    Advance(0.75);
    EXPECT_EQ(provider->Count(LoadCall(type())), 2);
}

TEST_P(AdLoadTest, AnAdapterThatNeverAnswersIsReportedOnceAndKeepsItsLoadPending) {
    Build(type());
    auto load = mechanism->LoadAd();
    Advance(29.75);
    EXPECT_THAT(Reports(), ElementsAre(Key("start load")));
    Advance(60);
    EXPECT_THAT(Reports(), ElementsAre(Key("timeout load")));
    EXPECT_TRUE(load.IsPending());
    EXPECT_TRUE(mechanism->LoadAd() == load);
    EXPECT_EQ(provider->Count(LoadCall(type())), 1);
    // It still settles when the adapter answers at last.
    LoadedOf(type()).Raise("");
    EXPECT_TRUE(load.IsResolved());
    EXPECT_THAT(Reports(), ElementsAre(Key("success load") + " response time=90250"));
}

TEST_P(AdLoadTest, AnAnswerInsideTheLoadCallIsTimedAndEndsTheTimeOut) {
    Build(type());
    Advance(3);
    provider->answerLoadsWith = "";
    auto load = mechanism->LoadAd();
    ASSERT_TRUE(load.IsResolved());
    EXPECT_TRUE(load.Value());
    Advance(40);
    EXPECT_THAT(Reports(), ElementsAre(Key("start load"), Key("success load") + " response time=0"));
    EXPECT_FALSE(log->Contains("No timeout sequence"));
}

TEST_P(AdLoadTest, AnAnswerWithoutAnyLoadWarns) {
    Build(type());
    LoadedOf(type()).Raise("");
    EXPECT_TRUE(log->HasLine(Engine::LogType::Warning, "AdsManager : No timeout sequence found, this shouldn't happen."));
    EXPECT_TRUE(mechanism->IsAdReady());
}

INSTANTIATE_TEST_SUITE_P(Types, AdLoadTest, ::testing::Values(AD_TYPE::REWARDED, AD_TYPE::INTERSTITIAL, AD_TYPE::BANNER),
                         [](const auto& info) { return MonetizationTests::AdsFixture::Lower(info.param); });

} // namespace
