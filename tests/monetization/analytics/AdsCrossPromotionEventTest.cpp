/*
 * Checks that showing a cross promotion is reported under its format with location and name, and
 * that it saves the display counts without adding to them.
 */
#include "monetization/analytics/AdsEvents.h"

#include "monetization/crosspromotion/CrossPromotionModel.h"
#include "tests/monetization/analytics/VocabularyFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;
using Vorbex::Services::ExternalServices::Ads::AdsEvents;
using Vorbex::Services::MetaGame::CrossPromotion::CROSSPROMOTION_FORMAT;
using Vorbex::Services::MetaGame::CrossPromotion::CrossPromotionModel;

using AdsCrossPromotionEventTest = MonetizationTests::VocabularyFixture;

TEST_F(AdsCrossPromotionEventTest, APrintedPromotionIsReportedUnderItsFormatAndSavesTheCounts) {
    AdsEvents::SuccessDisplayAd(AdsEvents::AD_TYPE::REWARDED);
    // Takes the event of the display above out of the way, so that DeliveredOne below finds the
    // promotion alone.
    Delivered();
    CrossPromotionModel model(CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434);
    model.Name = "Gem Sorter";

    AdsEvents::PrintCrossPromotion(model, "home");
    Sent sent = DeliveredOne();
    EXPECT_EQ(sent.key, "print CP video_square_404_434");
    EXPECT_EQ(sent.value, 1.0f);
    EXPECT_EQ(sent.parameters, (AppEventParameters{{"location", "home"s}, {"name", "Gem Sorter"s}}));
    EXPECT_FALSE(sent.toAmplitude);

    AdsEvents::PrintCrossPromotion(CrossPromotionModel(CROSSPROMOTION_FORMAT::BANNER_728_90), "");
    sent = DeliveredOne();
    EXPECT_EQ(sent.key, "print CP banner_728_90");
    // An empty location adds no entry, which leaves the name as the one parameter.
    EXPECT_EQ(sent.parameters.size(), 1u);
    EXPECT_EQ(sent.parameters.begin()->first, "name");

    const auto saved = Saved(std::string(AdsEvents::CACHE_KEY));
    ASSERT_TRUE(saved);
    // The 1 comes from the rewarded display at the start; the two promotions counted nothing.
    EXPECT_EQ(saved->ToString(), R"({"REWARDED count":1,"INTERSTITIAL count":0})");
}

} // namespace
