/*
 * Checks an ad SDK that keeps a record instead of talking to a network. Calls made by the game are
 * logged in order with their arguments, while the Answer methods play the network's side, changing
 * readiness and notifying subscribers. An answer needs no earlier load call and is not logged. All
 * of this is static state, so the fixture clears it before and after each test.
 */
#include "platform/admediation/AdMediationSdk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Platform::AdMediation;
using ::testing::ElementsAre;

class AdMediationSdkTest : public ::testing::Test {
protected:
    void SetUp() override { AdMediationSdk::ResetForTests(); }
    void TearDown() override { AdMediationSdk::ResetForTests(); }
};

TEST_F(AdMediationSdkTest, RecordsEveryCallAndFlagInOrderWithoutTheKey) {
    // The log notes that a key was set but leaves its argument empty, so printing the calls cannot
    // reveal it. The key itself is read through SdkKey.
    AdMediationSdk::SetSdkKey("secret-key");
    AdMediationSdk::InitializeSdk();
    AdMediationSdk::SetIsAgeRestrictedUser(false);
    AdMediationSdk::SetHasUserConsent(true);
    AdMediationSdk::LoadInterstitial("inter");
    AdMediationSdk::LoadRewardedAd("rewarded");
    AdMediationSdk::CreateBanner("banner", BannerPosition::TopCenter);
    AdMediationSdk::ShowBanner("banner");
    AdMediationSdk::HideBanner("banner");

    // Flags are logged as the words "True" and "False", and a banner's position follows its id
    // after a blank, as in "banner TopCenter".
    EXPECT_THAT(AdMediationSdk::Calls(),
                ElementsAre(Call{"SetSdkKey", ""}, Call{"InitializeSdk", ""}, Call{"SetIsAgeRestrictedUser", "False"},
                            Call{"SetHasUserConsent", "True"}, Call{"LoadInterstitial", "inter"},
                            Call{"LoadRewardedAd", "rewarded"}, Call{"CreateBanner", "banner TopCenter"},
                            Call{"ShowBanner", "banner"}, Call{"HideBanner", "banner"}));
    EXPECT_EQ(AdMediationSdk::SdkKey(), "secret-key");
    EXPECT_TRUE(AdMediationSdk::IsInitialized());
    EXPECT_EQ(AdMediationSdk::AgeRestrictedUser(), false);
    // The flag is optional, so an unset one would not compare equal to true or to false.
    EXPECT_EQ(AdMediationSdk::HasUserConsent(), true);
    EXPECT_EQ(AdMediationSdk::BannerPositionOf("banner"), BannerPosition::TopCenter);
    // The banner was shown and then hidden, so the later call decides. Hiding keeps its position,
    // as the check above shows.
    EXPECT_FALSE(AdMediationSdk::IsBannerShowing("banner"));
    EXPECT_FALSE(AdMediationSdk::BannerPositionOf("other").has_value());
}

TEST_F(AdMediationSdkTest, AFillMakesThatAdReadyUntilItIsShown) {
    EXPECT_FALSE(AdMediationSdk::IsInterstitialReady("inter"));
    AdMediationSdk::AnswerInterstitialLoaded("inter");
    EXPECT_TRUE(AdMediationSdk::IsInterstitialReady("inter"));
    EXPECT_FALSE(AdMediationSdk::IsRewardedAdReady("inter")) << "each ad kind has its own readiness";
    AdMediationSdk::ShowInterstitial("inter");
    EXPECT_FALSE(AdMediationSdk::IsInterstitialReady("inter"));

    AdMediationSdk::AnswerRewardedAdLoaded("rewarded");
    // A failed load takes back the readiness that the earlier fill gave to the same id.
    AdMediationSdk::AnswerRewardedAdLoadFailed("rewarded", 204);
    EXPECT_FALSE(AdMediationSdk::IsRewardedAdReady("rewarded"));
    // Questions about readiness are logged too. CallCount goes by method name alone, so the one
    // for "inter" and the one for "rewarded" add up to 2.
    EXPECT_EQ(AdMediationSdk::CallCount("IsRewardedAdReady"), 2u);
}

TEST_F(AdMediationSdkTest, ScriptedAnswersReachTheCallbacksWithIdCodeAndReward) {
    auto& events = AdMediationSdk::Events();
    // One list serves all the events, so the final check also covers the order between them. The
    // callbacks hold it by reference, which works because no answer is played after the test body
    // and TearDown drops the subscribers.
    std::vector<std::string> heard;
    events.OnSdkInitialized.Subscribe([&](const SdkConfiguration& configuration) {
        heard.push_back(configuration.consentDialogState == ConsentDialogState::DoesNotApply ? "start n/a" : "start");
    });
    events.OnInterstitialLoadFailed.Subscribe(
        [&](const std::string& id, std::int32_t code) { heard.push_back(id + " failed " + std::to_string(code)); });
    events.OnRewardedAdReceivedReward.Subscribe([&](const std::string& id, const Reward& reward) {
        heard.push_back(id + " reward " + reward.label + " " + std::to_string(reward.amount));
    });
    events.OnRewardedAdHidden.Subscribe([&](const std::string& id) { heard.push_back(id + " hidden"); });
    events.OnBannerAdExpanded.Subscribe([&](const std::string& id) { heard.push_back(id + " expanded"); });

    AdMediationSdk::AnswerSdkStarted(ConsentDialogState::DoesNotApply);
    // Error codes are signed and must arrive with their sign, hence a negative one.
    AdMediationSdk::AnswerInterstitialLoadFailed("inter", -1009);
    AdMediationSdk::AnswerRewardedAdReceivedReward("rewarded", {"coins", 5});
    AdMediationSdk::AnswerRewardedAdHidden("rewarded");
    AdMediationSdk::AnswerBannerAdExpanded("banner");

    EXPECT_THAT(heard, ElementsAre("start n/a", "inter failed -1009", "rewarded reward coins 5", "rewarded hidden",
                                   "banner expanded"));
    EXPECT_TRUE(AdMediationSdk::Calls().empty()) << "answers are not calls";
}

TEST_F(AdMediationSdkTest, AScriptedFailureThrowsOnceAfterTheCallIsRecorded) {
    // The failure is set by method name and used up by the next such call. That call is logged
    // before it throws, so both attempts count.
    AdMediationSdk::ThrowOnNext("ShowRewardedAd");
    EXPECT_THROW(AdMediationSdk::ShowRewardedAd("rewarded"), std::runtime_error);
    EXPECT_NO_THROW(AdMediationSdk::ShowRewardedAd("rewarded"));
    EXPECT_EQ(AdMediationSdk::CallCount("ShowRewardedAd"), 2u);
}

TEST_F(AdMediationSdkTest, AResetForgetsSubscribersAndState) {
    int heard = 0;
    AdMediationSdk::Events().OnBannerAdLoaded.Subscribe([&](const std::string&) { ++heard; });
    AdMediationSdk::SetHasUserConsent(true);
    AdMediationSdk::ResetForTests();
    // Played after the reset, this answer finds no subscriber, so the counter stays at 0.
    AdMediationSdk::AnswerBannerAdLoaded("banner");
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(AdMediationSdk::HasUserConsent().has_value());
    EXPECT_TRUE(AdMediationSdk::Calls().empty());
}

} // namespace
