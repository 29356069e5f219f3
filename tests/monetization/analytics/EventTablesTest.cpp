/*
 * Checks shop, pop-up and purchase events with a table whose rows pair a call with the key and
 * parameters it has to deliver. One loop runs the rows against a single centre and takes each
 * event before making the next call, so a row that sends nothing or sends twice fails by itself.
 * Value and destination are the same for the whole table, so the loop checks them and the rows
 * leave them out.
 */
#include "monetization/analytics/IAPEvents.h"
#include "monetization/analytics/PopupEvents.h"
#include "monetization/analytics/ShopEvents.h"

#include "tests/monetization/analytics/VocabularyFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using Vorbex::Services::ExternalServices::Analytics::IAPEvents;
using Vorbex::Services::ExternalServices::Analytics::PopupEvents;
using Vorbex::Services::ExternalServices::Analytics::ShopEvents;

class EventTablesTest : public MonetizationTests::VocabularyFixture {};

TEST_F(EventTablesTest, ShopPopUpAndPurchaseEventsGoToTheWholeGamePlayList) {
    struct Row {
        std::function<void()> report;
        std::string key;
        AppEventParameters parameters;
    };
    // Shared by the three resource rows, which differ in their key alone; the last argument of
    // ResourcesEvents becomes the end of the key, as in "resources lost".
    const AppEventParameters gems{{"name", "gems"s}, {"amount", 2.5f}, {"itemType", "currency"s}, {"itemId", "g1"s}};
    // UnlockSkin and ShowRatingPopUp fill in the type "skin" and the name "rating" themselves and
    // otherwise send the same events as Unlock and ShowPopup.
    const std::vector<Row> rows = {
        {[] { ShopEvents::TryBuy("com.pack"); }, "try buy", {{"item", "com.pack"s}}},
        {[] { ShopEvents::Bought("com.pack"); }, "buy", {{"item", "com.pack"s}}},
        {[] { ShopEvents::FailBuy("com.pack", "Not enough coins"); },
         "error buy",
         {{"item", "com.pack"s}, {"reason", "Not enough coins"s}}},
        {[] { ShopEvents::ResourcesEarned("gems", 2.5f, "currency", "g1"); }, "resources earned", gems},
        {[] { ShopEvents::ResourcesSpent("gems", 2.5f, "currency", "g1"); }, "resources spent", gems},
        {[] { ShopEvents::ResourcesEvents("gems", 2.5f, "currency", "g1", "lost"); }, "resources lost", gems},
        {[] { ShopEvents::UnlockSkin("ruby"); }, "unlock", {{"type", "skin"s}, {"name", "ruby"s}}},
        {[] { ShopEvents::Unlock("ring", "opal"); }, "unlock", {{"type", "ring"s}, {"name", "opal"s}}},
        {[] { PopupEvents::ShowPopup("daily", "home"); }, "show popup", {{"name", "daily"s}, {"location", "home"s}}},
        {[] { PopupEvents::ShowRatingPopUp("level end"); },
         "show popup",
         {{"name", "rating"s}, {"location", "level end"s}}},
        {[] { IAPEvents::BuyNoAds(); }, "buy no ads", {}},
    };
    for (const auto& row : rows) {
        row.report();
        const Sent sent = DeliveredOne();
        EXPECT_EQ(sent.key, row.key);
        // Amounts travel as parameters: for 2.5 gems the event value is still 1.
        EXPECT_EQ(sent.value, 1.0f) << row.key;
        EXPECT_EQ(sent.parameters, row.parameters) << row.key;
        EXPECT_TRUE(sent.toAmplitude) << row.key;
    }
}

} // namespace
