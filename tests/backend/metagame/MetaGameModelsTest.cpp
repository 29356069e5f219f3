/*
 * Parses small JSON objects into the shop and daily-reward models, then writes them back and
 * compares the exact text. That pins the key order as well as which absent fields are left out.
 * The input keys often come in another order than the output, which shows that the order belongs
 * to the model and not to the parsed object.
 */
#include "backend/metagame/CURRENCY.h"
#include "backend/metagame/DailyRewardRestorePriceSingleInfos.h"
#include "backend/metagame/ShopProductRef.h"
#include "foundation/json/JSON.h"

#include <gtest/gtest.h>

namespace {

using Vorbex::Libs::JSON::JSON;
using Vorbex::Services::MetaGame::DailyRewards::Model::DailyRewardRestorePriceSingleInfos;
using Vorbex::Services::MetaGame::Shop::CURRENCY;
using Vorbex::Services::MetaGame::Shop::ShopProductRef;

// The text must hold a JSON object, since the result goes straight into a model's constructor.
std::shared_ptr<Vorbex::Libs::JSON::JSONObject> Object(const char* text) { return JSON::Parse(text)->AsObject(); }

TEST(ShopProductRefTest, ReadsAndWritesTheThreeKeysInOrder) {
    ShopProductRef reference(Object(R"({"quantity": 3, "product_id": "ring", "category_id": "jewels"})"));
    EXPECT_EQ(reference.CategoryId, "jewels");
    EXPECT_EQ(reference.ProductId, "ring");
    EXPECT_EQ(reference.Quantity, 3);
    EXPECT_EQ(reference.ToJSON()->ToString(), R"({"category_id":"jewels","product_id":"ring","quantity":3})");
}

TEST(ShopProductRefTest, AMissingCategoryReadsAsNoneAndIsNotWritten) {
    ShopProductRef reference(Object(R"({"product_id": "ring"})"));
    EXPECT_EQ(reference.CategoryId, std::nullopt);
    // A missing number reads as 0 and, unlike the missing category, is still written back.
    EXPECT_EQ(reference.Quantity, 0);
    EXPECT_EQ(reference.ToJSON()->ToString(), R"({"product_id":"ring","quantity":0})");
}

TEST(DailyRewardRestorePriceTest, WithoutCurrencyAndSkuWritesOnlyActiveAndPrice) {
    DailyRewardRestorePriceSingleInfos price(Object(R"({"price": 40})"));
    EXPECT_FALSE(price.Active);
    EXPECT_EQ(price.Price, 40);
    EXPECT_EQ(price.Currency, std::nullopt);
    EXPECT_EQ(price.Sku, std::nullopt);
    // "active" was absent too, but a plain bool has no absent state and is written as false.
    EXPECT_EQ(price.ToJSON()->ToString(), R"({"active":false,"price":40})");
}

TEST(DailyRewardRestorePriceTest, RoundTripKeepsTheFourKeysInOrder) {
    DailyRewardRestorePriceSingleInfos price(
        Object(R"({"sku": "restore_pack", "currency": "iap", "price": 2, "active": true})"));
    EXPECT_EQ(price.ToJSON()->ToString(), R"({"active":true,"price":2,"currency":"iap","sku":"restore_pack"})");
}

TEST(CurrencyTest, NamesTheValuesAndNumbersAnyOther) {
    EXPECT_EQ(ToString(CURRENCY::PREMIUM), "PREMIUM");
    EXPECT_EQ(ToString(CURRENCY::NONE), "NONE");
    // 9 matches no enumerator, so the text falls back to the number.
    EXPECT_EQ(ToString(static_cast<CURRENCY>(9)), "9");
}

} // namespace
