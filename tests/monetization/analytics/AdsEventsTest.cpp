/*
 * Checks the vocabulary of ad events: the key, value and parameters each report sends, whether it
 * also goes to Amplitude, and what it does to the saved display counts. Each test calls a static
 * report, then takes what was delivered from the fixture and compares it. The counts live in
 * static state and in a saved JSON text; Restart clears the first and keeps the second, which is
 * how the tests tell restored counts from remembered ones.
 */
#include "monetization/analytics/AdsEvents.h"

#include "foundation/json/JSONObject.h"
#include "tests/monetization/analytics/VocabularyFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using Vorbex::Services::ExternalServices::Ads::AdsEvents;
using Vorbex::Services::ExternalServices::Ads::INIT_STATE;
using Vorbex::Services::ExternalServices::Analytics::AnalyticsParameters;
namespace Vocabulary = Vorbex::Services::ExternalServices::Analytics::Vocabulary;
using AD_TYPE = AdsEvents::AD_TYPE;

class AdsEventsTest : public MonetizationTests::VocabularyFixture {
protected:
    static std::shared_ptr<AnalyticsParameters> Map(AnalyticsParameters parameters) {
        return std::make_shared<AnalyticsParameters>(std::move(parameters));
    }
    // Returns "none" when nothing was ever saved, which keeps that case apart from counts saved at
    // 0.
    static std::string SavedCounts() {
        const auto saved = Saved(std::string(AdsEvents::CACHE_KEY));
        return saved ? saved->ToString() : "none";
    }
};

TEST_F(AdsEventsTest, FunnelRowsCarryTheirKeyLocationAndParametersToTheListWithoutAmplitude) {
    struct Row {
        std::function<void()> report;
        std::string key;
        AppEventParameters parameters;
    };
    // Response times go in as seconds and come out as whole milliseconds with the fraction cut
    // off: 1.2345 s gives 1234 and 0.0009 s gives 0. An empty location adds no entry, and types
    // are written in lower case in the key.
    const std::vector<Row> rows = {
        {[] { AdsEvents::StartLoadAd(AD_TYPE::REWARDED); }, "start load rewarded", {}},
        {[] { AdsEvents::StartLoadAd(AD_TYPE::REWARDED, Map({{"network", "n"}})); },
         "start load rewarded",
         {{"network", "n"s}}},
        {[] { AdsEvents::StartDisplayAd(AD_TYPE::INTERSTITIAL, "level end"); },
         "start display interstitial",
         {{"location", "level end"s}}},
        // The caller cannot replace the location, and its entries follow it.
        {[] { AdsEvents::ButtonClickedAd(AD_TYPE::INTERSTITIAL, "shop", Map({{"extra", 1}, {"location", "other"}})); },
         "button clicked interstitial",
         {{"location", "shop"s}, {"extra", 1}}},
        // Without a location of the row, the caller's stands.
        {[] { AdsEvents::ButtonClickedAd(AD_TYPE::BANNER, "", Map({{"location", "caller"}})); },
         "button clicked banner",
         {{"location", "caller"s}}},
        {[] { AdsEvents::NoFillAd(AD_TYPE::REWARDED, "menu"); }, "no fill rewarded", {{"location", "menu"s}}},
        {[] { AdsEvents::FailedDisplayAd(AD_TYPE::INTERSTITIAL, "boom", "level"); },
         "failed display interstitial",
         {{"location", "level"s}, {"error", "boom"s}}},
        {[] { AdsEvents::FailedDisplayAd(AD_TYPE::REWARDED, "boom", "", Map({{"a", true}})); },
         "failed display rewarded",
         {{"a", true}, {"error", "boom"s}}},
        {[] { AdsEvents::SkippedAd(AD_TYPE::REWARDED, "x"); }, "skipped rewarded", {{"location", "x"s}}},
        {[] { AdsEvents::RetryLoadAd(AD_TYPE::BANNER, 3); }, "retry load banner", {{"index", 3}}},
        {[] { AdsEvents::FailedLoadAd(AD_TYPE::REWARDED, "no fill", 1.2345f); },
         "failed load rewarded",
         {{"error", "no fill"s}, {"response time", 1234}}},
        // The row's value takes the caller's key in place.
        {[] { AdsEvents::SuccessLoadAd(AD_TYPE::INTERSTITIAL, 0.5f, Map({{"response time", 9}, {"z", "y"}})); },
         "success load interstitial",
         {{"response time", 500}, {"z", "y"s}}},
        {[] { AdsEvents::SuccessLoadAd(AD_TYPE::BANNER, 0.0009f); }, "success load banner", {{"response time", 0}}},
        {[] { AdsEvents::TimeoutLoadAd(AD_TYPE::CROSS_PROMO); }, "timeout load cross_promo", {}},
        {[] { AdsEvents::AdsEvent("custom base", "Some_Type", 4.0f, "here"); }, "custom base some_type",
         {{"location", "here"s}}},
    };
    for (const auto& row : rows) {
        row.report();
        // Each event is taken before the next row reports, so a row that sent nothing or sent
        // twice cannot be hidden by its neighbours.
        const Sent sent = DeliveredOne();
        EXPECT_EQ(sent.key, row.key);
        // Only the custom row passes a value of its own, 4; the named reports here send 1.
        EXPECT_EQ(sent.value, row.key == "custom base some_type" ? 4.0f : 1.0f) << row.key;
        EXPECT_EQ(sent.parameters, row.parameters) << row.key;
        EXPECT_FALSE(sent.toAmplitude) << row.key;
        // Every funnel row saves the counts (a fresh device: the two restored types at 0).
        EXPECT_EQ(SavedCounts(), R"({"REWARDED count":0,"INTERSTITIAL count":0})") << row.key;
    }
}

TEST_F(AdsEventsTest, RowParametersGoIntoTheCallersMap) {
    // The report writes into this very map instead of a copy: it grows from one entry to three, in
    // the order "a", "error", "response time". A caller that reuses a map hands these entries on
    // to its next report.
    auto parameters = Map({{"a", 1}});
    AdsEvents::FailedLoadAd(AD_TYPE::REWARDED, "e", 2.0f, parameters);
    ASSERT_EQ(parameters->size(), 3u);
    EXPECT_EQ(parameters->At(1).first, "error");
    EXPECT_EQ(parameters->At(2).first, "response time");
    EXPECT_EQ(DeliveredOne().parameters, (AppEventParameters{{"a", 1}, {"error", "e"s}, {"response time", 2000}}));
}

TEST_F(AdsEventsTest, ProviderInitializationGoesToTheWholeListAndSavesNothing) {
    AdsEvents::InitializeAdProvider(INIT_STATE::DONE, "Mediation");
    // The caller's "state" is overwritten where it stands and the provider name is appended, so
    // "a" stays first.
    AdsEvents::InitializeAdProvider(INIT_STATE::FAILED, "Mediation", Map({{"a", 1}, {"state", "caller"}}));
    const auto sent = Delivered();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].key, "initialize ad provider");
    EXPECT_EQ(sent[0].value, 1.0f);
    EXPECT_EQ(sent[0].parameters, (AppEventParameters{{"state", "DONE"s}, {"provider name", "Mediation"s}}));
    EXPECT_TRUE(sent[0].toAmplitude);
    EXPECT_EQ(sent[1].parameters,
              (AppEventParameters{{"a", 1}, {"state", "FAILED"s}, {"provider name", "Mediation"s}}));
    // Unlike the funnel rows, this report does not even save zero counts, though the class counts
    // as initialised afterwards.
    EXPECT_EQ(SavedCounts(), "none");
    EXPECT_TRUE(AdsEvents::initialized());
}

TEST_F(AdsEventsTest, SuccessfulDisplaysAreCountedSavedAndOnlyRewardedAndInterstitialRestored) {
    AdsEvents::SuccessDisplayAd(AD_TYPE::BANNER, "home");
    Sent sent = DeliveredOne();
    EXPECT_EQ(sent.key, "success display banner");
    EXPECT_EQ(sent.value, 1.0f);
    EXPECT_EQ(sent.parameters, (AppEventParameters{{"location", "home"s}}));
    EXPECT_FALSE(sent.toAmplitude);
    EXPECT_EQ(Vocabulary::LastUserProperty("banner count"), 1);
    // Rewarded and interstitial come first at 0 because they are restored before the banner is
    // counted; the banner entry is added at its first display.
    EXPECT_EQ(SavedCounts(), R"({"REWARDED count":0,"INTERSTITIAL count":0,"BANNER count":1})");

    AdsEvents::SuccessDisplayAd(AD_TYPE::REWARDED);
    AdsEvents::SuccessDisplayAd(AD_TYPE::REWARDED);
    sent = Delivered().back();
    EXPECT_EQ(sent.key, "success display rewarded");
    // The value of a successful display is the running count of its type, so the second rewarded
    // display sends 2.
    EXPECT_EQ(sent.value, 2.0f);
    EXPECT_EQ(Vocabulary::LastUserProperty("rewarded count"), 2);
    // User properties reach no provider, not even one that would take them.
    EXPECT_TRUE(amplitude->properties.empty());

    // Drops the counts in memory but not the saved text, as a new start of the game would.
    Restart();
    EXPECT_TRUE(AdsEvents::AD_COUNTS().empty());
    AdsEvents::Init();
    // The saved text also holds a banner count of 1, but only two types are read back.
    EXPECT_EQ(AdsEvents::AD_COUNTS().size(), 2u);
    EXPECT_EQ(*AdsEvents::AD_COUNTS().Find(AD_TYPE::REWARDED), 2);
    EXPECT_EQ(*AdsEvents::AD_COUNTS().Find(AD_TYPE::INTERSTITIAL), 0);
    AdsEvents::SuccessDisplayAd(AD_TYPE::BANNER);
    AdsEvents::SuccessDisplayAd(AD_TYPE::REWARDED);
    const auto after = Delivered();
    ASSERT_EQ(after.size(), 2u);
    // The banner starts again at 1, as its count was not restored, while rewarded goes on from 2
    // to 3.
    EXPECT_EQ(after[0].value, 1.0f);
    EXPECT_EQ(after[1].value, 3.0f);
    EXPECT_EQ(SavedCounts(), R"({"REWARDED count":3,"INTERSTITIAL count":0,"BANNER count":1})");
}

TEST_F(AdsEventsTest, TheCommonPathCalledFirstInARunKeepsTheSavedCounts) {
    AdsEvents::SuccessDisplayAd(AD_TYPE::INTERSTITIAL);
    Restart();
    // Nothing has restored the counts yet, and this call saves them. If it saved before restoring,
    // the interstitial count of 1 would be overwritten with 0.
    AdsEvents::AdsEvent("print CP", "banner");
    EXPECT_EQ(DeliveredOne().key, "print CP banner");
    EXPECT_EQ(SavedCounts(), R"({"REWARDED count":0,"INTERSTITIAL count":1})");
}

} // namespace
