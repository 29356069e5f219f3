/*
 * Checks single chests as data: how an owned chest and an opened one are read from JSON and
 * written back, and how the time left and the premium prices follow from the activation time and
 * the chests module. The chests come from Owned, so they belong to the fixture's category, and the
 * prices take the application record as an argument. Times are milliseconds measured against the
 * pinned clock kNow, which makes the expected numbers exact.
 */
#include "foundation/errors/KeyNotFoundError.h"
#include "rewards/chest/OpenChest.h"
#include "shop/catalogue/OfferedProduct.h"
#include "tests/rewards/chest/ChestFixture.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>

namespace {

using RewardsTests::ChestFixture;
using RewardsTests::kHourChest;
using Vorbex::Services::MetaGame::Chest::OpenChest;
using Vorbex::Services::MetaGame::Shop::OfferedProduct;
using Vorbex::Services::MetaGame::Shop::ShopProductRef;

class UserChestTest : public ChestFixture {};

// The whole text must match, in lower-case hex groups of 8, 4, 4, 4 and 12. A missing id gives
// false instead of an exception.
bool IsGuid(const std::optional<std::string>& text) {
    static const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    return text && std::regex_match(*text, guid);
}

// kHourChest has no ownership id, so reading the same text twice makes two different chests. Once
// written, the id is part of the JSON, and reading that back must not replace it.
TEST_F(UserChestTest, AChestWithoutAnIdGetsAFreshOneOnEachReadAndKeepsItThroughARoundTrip) {
    const auto first = Owned(kHourChest);
    const auto second = Owned(kHourChest);
    EXPECT_TRUE(IsGuid(first->UserCategoryProductOwnerShipId));
    EXPECT_TRUE(IsGuid(second->UserCategoryProductOwnerShipId));
    EXPECT_NE(first->UserCategoryProductOwnerShipId, second->UserCategoryProductOwnerShipId);
    EXPECT_FALSE(first->UserCategoryActivatedId.has_value());

    const auto reread = Owned(first->ToJSON()->ToString());
    EXPECT_EQ(reread->UserCategoryProductOwnerShipId, first->UserCategoryProductOwnerShipId);
}

// The half millisecond in activatedAt shows that the fraction survives both ways, so the time must
// stay a floating-point value.
TEST_F(UserChestTest, WrittenAndReadBackItLosesItsProductsAndKeepsItsIdsAndActivation) {
    const auto chest = Owned(R"({"category_id": "chests", "product_id": "hour", "activationTime": 3600000,
        "user_category_product_ownership_id": "own-1", "user_category_activated_id": "act-1",
        "activatedAt": 1699999999500.5, "products": [{"category_id": "gems", "product_id": "ruby", "quantity": 2}]})");
    ASSERT_TRUE(chest->Products.has_value());
    ASSERT_EQ(chest->Products->size(), 1u);
    EXPECT_EQ((*chest->Products)[0]->ProductId, "ruby");

    const auto json = chest->ToJSON();
    // The drawn products are read when present but never written, so a chest read back from its
    // own JSON has none.
    EXPECT_FALSE(json->Has("products"));
    const auto reread = Owned(json->ToString());
    EXPECT_FALSE(reread->Products.has_value());
    EXPECT_EQ(reread->UserCategoryProductOwnerShipId, "own-1");
    EXPECT_EQ(reread->UserCategoryActivatedId, "act-1");
    EXPECT_EQ(reread->ActivatedAt, 1699999999500.5);
    EXPECT_EQ(reread->ActivationTime, 3600000);

    // No activation id: the key is left out.
    reread->UserCategoryActivatedId.reset();
    EXPECT_FALSE(reread->ToJSON()->Has("user_category_activated_id"));
}

TEST_F(UserChestTest, TimeRemainingAndPremiumPricesAreCeilingsAndNeverBelowZero) {
    const auto app = WithChests();
    const auto chest = Owned(kHourChest);
    // Not activated: its activation lies far in the past.
    EXPECT_FALSE(chest->IsActivated());
    // A chest that is not activated has no time remaining, yet its opening price still covers the
    // whole wait: 3600000 / 60000 = 60. Time remaining alone therefore does not tell that a chest
    // can be claimed.
    EXPECT_EQ(chest->GetTimeRemaining(), 0);
    EXPECT_EQ(chest->GetNbCurrencyToOpen(app), 60);
    EXPECT_EQ(chest->GetTimeBeforeUnlockFree(), std::chrono::milliseconds(3600000));

    // Puts the end of the hour 90500 ms ahead. 90500 / 60000 is about 1.51, which rounds up to 2
    // units.
    chest->SetActivatedAt(static_cast<double>(kNow) - 3600000 + 90500);
    EXPECT_TRUE(chest->IsActivated());
    EXPECT_EQ(chest->GetTimeRemaining(), 90500);
    EXPECT_FALSE(chest->IsActivationTimeOver());
    EXPECT_EQ(chest->GetNbCurrencyToAccelerate(app), 2);

    // The hour ended one millisecond ago; the remainder of -1 is held at 0, and so is the price.
    chest->SetActivatedAt(static_cast<double>(kNow) - 3600001);
    EXPECT_EQ(chest->GetTimeRemaining(), 0);
    EXPECT_TRUE(chest->IsActivationTimeOver());
    EXPECT_EQ(chest->GetNbCurrencyToAccelerate(app), 0);

    // Without "activationTime": claimable at once and free.
    const auto instant = Owned(R"({"category_id": "chests", "product_id": "now"})");
    instant->SetActivatedAt(-1);
    EXPECT_TRUE(instant->IsActivationTimeOver());
    EXPECT_EQ(instant->GetNbCurrencyToOpen(app), 0);
}

// -1 is the one value replaced by the current time. -2 is stored and still counts as not
// activated, so callers cannot use -1 to clear an activation.
TEST_F(UserChestTest, MinusOneActivatesNowAndAnyOtherValueIsStoredAsItIs) {
    const auto chest = Owned(kHourChest);
    chest->SetActivatedAt(-1);
    EXPECT_EQ(chest->ActivatedAt, static_cast<double>(kNow));
    chest->SetActivatedAt(-2);
    EXPECT_EQ(chest->ActivatedAt, -2);
    EXPECT_FALSE(chest->IsActivated());
    chest->SetActivatedAt(12.5);
    EXPECT_EQ(chest->ActivatedAt, 12.5);
}

TEST_F(UserChestTest, PricesAreRefusedWithoutAUsableTimePerCurrencyOrWithoutTheModule) {
    const auto chest = Owned(kHourChest);
    // Activated now, so a full hour remains and both prices have something to divide.
    chest->SetActivatedAt(-1);
    // A rate of zero and a missing rate must fail alike, with the same message.
    for (const char* module : {R"({"nbSlots": 3, "timePerCurrency": 0})", R"({"nbSlots": 3})"}) {
        SCOPED_TRACE(module);
        const auto app = WithChests(module);
        // Both prices have the same signature, so pointers to the members run them through one set
        // of checks.
        for (const auto& price : {&UserChest::GetNbCurrencyToOpen, &UserChest::GetNbCurrencyToAccelerate}) {
            try {
                (chest.get()->*price)(app);
                // Reached only when no exception came, which would mean a price was returned for a
                // division without a finite result.
                ADD_FAILURE() << "a price without a finite quotient";
            } catch (const std::domain_error& e) {
                EXPECT_STREQ(e.what(), UserChest::kNoTimePerCurrency.data());
            }
        }
    }
    // The module is absent altogether here, which is a different error from a module without a
    // usable rate.
    const auto noChests = SelectApplication(R"({"shop": {}})");
    EXPECT_THROW(chest->GetNbCurrencyToOpen(noChests), KeyNotFoundError);
    EXPECT_THROW(chest->GetNbCurrencyToAccelerate(noChests), KeyNotFoundError);
    // A negative rate gives a negative price, which a payment refuses.
    EXPECT_EQ(chest->GetNbCurrencyToOpen(WithChests(R"({"timePerCurrency": -60000})")), -60);
}

// The input keeps the chest under "chest" with "content" beside it, while the output has the
// chest's keys and "content" on one level. Init therefore cannot be fed what ToJSON writes and
// expect the nested form.
TEST_F(UserChestTest, AnOpenChestIsReadNestedWrittenFlatAndCopiesOnlyTheChestProduct) {
    const auto read = std::make_shared<OpenChest>();
    read->Init(Object(std::string(R"({"chest": )") + kHourChest +
                      R"(, "content": [{"category_id": "gems", "product_id": "ruby", "quantity": 1}]})"),
               chests);
    EXPECT_EQ(read->ProductId, "hour");
    EXPECT_EQ(read->ActivationTime, 3600000);
    ASSERT_EQ(read->Content.size(), 1u);
    EXPECT_EQ(read->Content[0]->ProductId, "ruby");
    const auto written = read->ToJSON();
    EXPECT_EQ(written->Get("product_id")->Value(), "hour");
    EXPECT_FALSE(written->Has("chest"));
    EXPECT_EQ(written->Get("content")->ToString(), R"([{"category_id":"gems","product_id":"ruby","quantity":1}])");

    const auto owned = Owned(kHourChest);
    auto ref = std::make_shared<ShopProductRef>(Object(R"({"category_id": "gems", "product_id": "opal", "quantity": 2})"));
    const OpenChest opened(*owned, {std::make_shared<OfferedProduct>(ref, nullptr)});
    // The category is held weakly, so it can be reached here because the fixture's chests member
    // keeps it alive.
    EXPECT_EQ(opened.Category.lock(), chests);
    EXPECT_EQ(opened.ProductId, "hour");
    ASSERT_TRUE(opened.ChestElements.has_value());
    // The elements are copied, not shared: changing those of the opened chest leaves the owned one
    // as it was.
    EXPECT_NE((*opened.ChestElements)[0], (*owned->ChestElements)[0]);
    const auto flat = opened.ToJSON();
    // What belongs to ownership, the id and the activation time, stays behind when an owned chest
    // is opened.
    EXPECT_FALSE(flat->Has("user_category_product_ownership_id"));
    EXPECT_FALSE(flat->Has("activatedAt"));
    EXPECT_EQ(flat->Get("content")->ToString(), R"([{"category_id":"gems","product_id":"opal","quantity":2}])");
}

} // namespace
