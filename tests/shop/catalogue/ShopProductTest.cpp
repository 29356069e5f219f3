/*
 * Turns catalogue JSON into products, prices, assets, packs and offers, and checks both the live
 * objects and the text they write back. Most cases go in through Read or CategoryOf and out
 * through ToJSON, and compare the compact text exactly, so the order of keys counts as much as
 * their values. Read is enough for a product on its own; CategoryOf is used where the category
 * decides something, such as extra fields, sort order or the pack type. The icon and asset cases
 * end in promises: a missing address rejects at once, while an address has to be settled through
 * the media loader first.
 */
#include "shop/catalogue/OfferedProduct.h"
#include "shop/catalogue/ShopCategory.h"
#include "shop/catalogue/ShopProduct.h"
#include "shop/catalogue/ShopProductAsset.h"
#include "shop/catalogue/ShopProductPack.h"
#include "shop/catalogue/ShopProductPrices.h"
#include "shop/money/Transaction.h"
#include "tests/shop/catalogue/CatalogueSupport.h"
#include "tests/shop/support/ShopFixture.h"

#include "backend/request/VorbexError.h"
#include "foundation/json/JSONArray.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Vorbex::Services::MetaGame::Shop;
using BackendTests::ErrorMessage;
using ShopTests::CategoryOf;
using ShopTests::Object;
using ShopTests::Text;
using LEVELS = ShopProduct::LEVELS;
using ::testing::ElementsAre;

class ShopProductTest : public ShopTests::ShopFixture {
protected:
    // The category handed to Init is a temporary, and products refer to theirs through a weak
    // pointer, so this helper does not keep it alive. A test that needs the category afterwards
    // must build one with CategoryOf and hold it.
    static std::shared_ptr<ShopProduct> Read(const std::string& json) {
        auto product = std::make_shared<ShopProduct>();
        product->Init(Object(json), std::make_shared<ShopCategory>());
        return product;
    }
};

// Reading an empty object is not the same as constructing: Init overwrites the defaults, so
// Released goes from true to false and the unset texts become empty strings. The merge and icon
// tests depend on that difference between empty and unset.
TEST_F(ShopProductTest, MissingKeysAndTheConstructorDefaults) {
    const auto read = Read("{}");
    EXPECT_EQ(read->CategoryId, "");
    EXPECT_EQ(read->ProductId, "");
    EXPECT_EQ(read->IconURL, "");
    EXPECT_EQ(read->Name, "");
    EXPECT_EQ(read->Level, LEVELS::SILVER);
    EXPECT_FALSE(read->Released);
    EXPECT_EQ(read->Assets, nullptr);
    EXPECT_TRUE(read->GetPrices().empty());
    // A missing "custom" key still gives an empty object, whereas a missing "assets" key gives a
    // null map.
    ASSERT_NE(read->CustomData, nullptr);
    EXPECT_EQ(read->CustomData->Count(), 0);

    const auto made = std::make_shared<ShopProduct>();
    EXPECT_TRUE(made->Released);
    EXPECT_EQ(made->IconURL, std::nullopt);
    EXPECT_EQ(made->Name, std::nullopt);

    // A "custom" that is present but not an object reads as null, so callers can meet null as well
    // as an empty object.
    EXPECT_EQ(Read(R"({"custom": 5})")->CustomData, nullptr);
    const auto listed = Read(R"({"tags": ["a", "b"], "achievement_ids": ["x"], "custom": {"k": 1}})");
    EXPECT_THAT(*listed->Tags, ElementsAre("a", "b"));
    EXPECT_THAT(*listed->AchievementIds, ElementsAre("x"));
    EXPECT_EQ(Text(listed->CustomData), R"({"k":1})");
}

// A numeric 0 is a price and is kept, while false and an empty string count as no price at all. An
// empty IAP object still yields an entry, with amount 0 and the currency text "IAP".
TEST_F(ShopProductTest, PricesCountAValueAndReadTheStorePrice) {
    // The two expectations use different orders on purpose. The prices list follows the map's
    // iteration (premium, soft, coins), while the written text puts coins first, then premium,
    // then soft.
    const struct {
        const char* json;
        std::vector<std::pair<CURRENCY, std::int32_t>> prices;
        std::optional<std::string> iapCurrency;
        const char* written;
    } cases[] = {
        {R"({"coins": 0})", {{CURRENCY::COINS, 0}}, std::nullopt, R"({"coins":0})"},
        {R"({"coins": false, "soft_currency": ""})", {}, std::nullopt, "{}"},
        {R"({"soft_currency": 5, "premium_currency": 2, "coins": 9})",
         {{CURRENCY::PREMIUM, 2}, {CURRENCY::SOFT, 5}, {CURRENCY::COINS, 9}}, std::nullopt,
         R"({"coins":9,"premium_currency":2,"soft_currency":5})"},
        {R"({"IAP": {}})", {{CURRENCY::IAP, 0}}, "IAP", R"({"IAP":{"price":0,"currency":"IAP"}})"},
        {R"({"IAP": {"price": 199, "currency": "EUR"}})", {{CURRENCY::IAP, 199}}, "EUR",
         R"({"IAP":{"price":199,"currency":"EUR"}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto prices = std::make_shared<ShopProductPrices>(Object(c.json));
        std::vector<std::pair<CURRENCY, std::int32_t>> seen;
        // Each entry repeats its currency inside the value, and both copies have to agree with the
        // key.
        for (const auto& [currency, price] : prices->Prices) {
            EXPECT_EQ(price.Currency, currency);
            seen.emplace_back(currency, price.Amount);
        }
        EXPECT_EQ(seen, c.prices);
        EXPECT_EQ(prices->GetIAPCurrency(), c.iapCurrency);
        EXPECT_EQ(Text(prices->ToJSON()), c.written);
    }
    const auto product = Read(R"({"prices": {"coins": 30, "IAP": {"price": 5}}})");
    EXPECT_EQ(product->GetPrice(CURRENCY::COINS), 30);
    // An absent currency answers 0, the same as a price of 0, so only GetPrices can tell free from
    // not for sale in that currency.
    EXPECT_EQ(product->GetPrice(CURRENCY::SOFT), 0);
    EXPECT_EQ(product->GetPrices().at(CURRENCY::COINS).CurrencyName, "COINS");

    // A null object leaves the prices as they were.
    const auto kept = std::make_shared<ShopProductPrices>(Object(R"({"coins": 1})"));
    kept->Init(nullptr);
    EXPECT_EQ(kept->GetPrice(CURRENCY::COINS), 1);
}

// Pins the complete written form. The input's "sku" is dropped and the product id written in its
// place, notBuyable and notInChest appear although the input lacks them, and an asset's width
// comes before its image.
TEST_F(ShopProductTest, WritesItsKeysInOrderWithCategoryFieldsLast) {
    const auto category = CategoryOf(R"({"category_id": "hats", "fields": [{"name": "name", "type": "S"},
        {"name": "colour", "type": "N"}, {"name": "absent", "type": "S"}],
        "products": [{"category_id": "hats", "product_id": "p1", "level": 2, "promotion": 5, "icon_url": "i.png",
                      "name_locale": "HAT_P1", "name": "Cap", "colour": 7, "prices": {"coins": 40},
                      "assets": {"front": {"image": "f.png", "width": 4}},
                      "quantity": 1, "activated": true, "released": true, "order": 3, "tags": ["t"],
                      "custom": {"k": "v"}, "achievement_ids": ["ach"], "sku": "ignored"}]})");
    const auto product = *category->Products.Find("p1");
    // Only declared fields that the product really has are collected: "absent" is declared but
    // missing from the input, so it leaves no key.
    EXPECT_EQ(Text(product->CategoryFields), R"({"name":"Cap","colour":7})");
    // The category field wins over the member on writing: the text below still says "Cap", in the
    // usual place of the name. Changing Name alone therefore does not change the output while
    // "name" is also a category field.
    product->Name = "Renamed";
    EXPECT_EQ(Text(product->ToJSON()),
              R"({"category_id":"hats","product_id":"p1","level":2,"promotion":5,"icon_url":"i.png",)"
              R"("name_locale":"HAT_P1","name":"Cap","assets":{"front":{"width":4,"image":"f.png"}},)"
              R"("prices":{"coins":40},"quantity":1,"activated":true,"notBuyable":false,"notInChest":false,)"
              R"("released":true,"order":3,"tags":["t"],"custom":{"k":"v"},"sku":"p1","achievement_ids":["ach"],)"
              R"("colour":7})");
}

// The order is written as a fraction of 10000, so 12 becomes 0.0012 and 9999 becomes 0.9999, while
// 0 is written as a bare 0.
TEST_F(ShopProductTest, IdentityTextsAndOrdering) {
    const auto product = Read(R"({"category_id": "hats", "product_id": "p", "level": 3, "order": 12})");
    EXPECT_EQ(product->CategoryProductId(), "hats_p");
    EXPECT_EQ(product->CategoryLevelProductId(), "hats_LEGENDARY_p");
    EXPECT_EQ(product->GetPageIndex("x"), "hats_LEGENDARY_p");
    EXPECT_EQ(product->CategoryLevelOrderProductId(), "hats_LEGENDARY_0.0012_p");
    product->Order = 0;
    EXPECT_EQ(product->CategoryLevelOrderProductId(), "hats_LEGENDARY_0_p");
    product->Order = 9999;
    EXPECT_EQ(product->CategoryLevelOrderProductId(), "hats_LEGENDARY_0.9999_p");

    // EPIC before SILVER at equal order; then orders by value; then ids.
    const auto category = CategoryOf(R"({"category_id": "hats", "products": [
        {"product_id": "s", "level": 0, "order": 1}, {"product_id": "e", "level": 2, "order": 1},
        {"product_id": "o10", "level": 1, "order": 10}, {"product_id": "o12", "level": 1, "order": 12},
        {"product_id": "o0", "level": 1, "order": 0}, {"product_id": "o1", "level": 1, "order": 1},
        {"product_id": "o9999", "level": 1, "order": 9999}, {"product_id": "o1000", "level": 1, "order": 1000},
        {"product_id": "o1200", "level": 1, "order": 1200}, {"product_id": "b", "level": 1, "order": 5},
        {"product_id": "a", "level": 1, "order": 5}]})");
    // Products a and b share order 5 and are listed as b, a, so getting a first shows that the id
    // breaks the tie. The order 0 item is a trap for a sort by raw bytes: '.' comes before '_',
    // which would put "0.0001_" ahead of "0_", yet o0 must lead its level.
    std::vector<std::string> ids;
    for (const auto& p : category->GetOrderedProducts()) ids.push_back(*p->ProductId);
    EXPECT_THAT(ids, ElementsAre("e", "o0", "o1", "a", "b", "o10", "o12", "o1000", "o1200", "o9999", "s"));
}

// Update skips unset values and, with true as second argument, also leaves the owned quantity and
// the activation alone.
TEST_F(ShopProductTest, MergeTakesWhatIsSetAndKeepsUserDataOnRequest) {
    const auto mine = Read(R"({"category_id": "hats", "product_id": "p", "name": "Old", "icon_url": "old.png",
        "quantity": 2, "activated": true, "tags": ["a"]})");
    const auto theirs = Read(R"({"category_id": "hats", "product_id": "p", "level": 1, "order": 4, "tags": ["b"],
        "prices": {"coins": 3}})");
    // The missing key was read as an empty string, which is a set value. Clearing it to nullopt is
    // what makes the merge keep "Old".
    theirs->Name = std::nullopt;
    theirs->IconURL = "new.png";
    ASSERT_TRUE(mine->IsSame(theirs));

    EXPECT_TRUE(mine->Update(theirs, true));
    EXPECT_EQ(mine->Name, "Old");
    EXPECT_EQ(mine->IconURL, "new.png");
    EXPECT_EQ(mine->Level, LEVELS::GOLD);
    EXPECT_EQ(mine->Order, 4);
    EXPECT_EQ(mine->Quantity, 2);
    EXPECT_TRUE(mine->Activated);
    EXPECT_EQ(mine->Tags, theirs->Tags); // shared, not copied
    EXPECT_EQ(mine->Prices, theirs->Prices);

    // Without the flag the user data is taken too. The source has neither key, so quantity 2 drops
    // to 0 and the activation is lost.
    EXPECT_TRUE(mine->Update(theirs));
    EXPECT_EQ(mine->Quantity, 0);
    EXPECT_FALSE(mine->Activated);

    // An object of another type is refused with false instead of being merged.
    EXPECT_FALSE(mine->Update(std::make_shared<ShopCategory>(), false));
    // Identity needs the category id as well as the product id; an equal product id in another
    // category is a different product.
    EXPECT_FALSE(mine->IsSame(Read(R"({"category_id": "rings", "product_id": "p"})")));
    EXPECT_FALSE(mine->IsSame(std::make_shared<ShopCategory>()));
}

// The category id "product_packs" is what makes the reader create packs, hence the cast right
// after reading.
TEST_F(ShopProductTest, PacksCloneWithTheirContentAndOnlyTheirOwnMergeTakesIt) {
    const auto category = CategoryOf(R"({"category_id": "product_packs", "products": [{"product_id": "start",
        "category_id": "product_packs", "name": "Start", "content": [{"category_id": "hats", "product_id": "a",
        "quantity": 2}]}]})");
    const auto pack = std::dynamic_pointer_cast<ShopProductPack>(*category->Products.Find("start"));
    ASSERT_NE(pack, nullptr);

    const auto clone = std::dynamic_pointer_cast<ShopProductPack>(pack->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, pack);
    // Content is held by pointer and this compares the pointers, so a clone shares its content
    // list with the source. Pushing into one would show in the other.
    EXPECT_EQ(clone->Content, pack->Content);
    EXPECT_EQ(clone->Category.lock(), category);
    EXPECT_EQ(Text(clone->ToJSON()), Text(pack->ToJSON()));
    EXPECT_NE(Text(pack->ToJSON()).find(R"("content":[{"category_id":"hats","product_id":"a","quantity":2}])"),
              std::string::npos);

    const auto other = std::make_shared<ShopProductPack>();
    other->ProductId = "start";
    other->Content->push_back(std::make_shared<ShopProductRef>());
    // The two-argument call leaves Content untouched, so the pack still shares the list with its
    // clone. The one-argument call below takes over the other pack's list.
    pack->Update(other, false); // the product merge alone
    EXPECT_EQ(pack->Content, clone->Content);
    pack->Update(other);
    EXPECT_EQ(pack->Content, other->Content);

    const auto plain = std::dynamic_pointer_cast<ShopProduct>(Read(R"({"product_id": "x", "name": "X"})")->Clone());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<ShopProductPack>(plain), nullptr);
    EXPECT_EQ(plain->Name, "X");
}

// An address that was never set is rejected immediately with its own code and text. An empty
// address, which is what reading "{}" produces, counts as set and goes on to the loader.
TEST_F(ShopProductTest, IconsAskTheMediaLoaderUnlessNoAddressWasEverSet) {
    const auto never = std::make_shared<ShopProduct>();
    const auto rejected = never->GetIcon();
    ASSERT_TRUE(rejected.IsRejected());
    // The error is a stored exception, so it is rethrown to reach its code. An exception of
    // another type would not be caught here and would fail the test.
    try {
        std::rethrow_exception(rejected.Error());
    } catch (const Vorbex::Services::DevTools::Request::VorbexError& e) {
        EXPECT_EQ(static_cast<int>(e.Code), 66);
        EXPECT_STREQ(e.what(), "No icon url was found.");
    }
    const auto empty = Read("{}")->GetIcon();
    Settle(empty);
    ASSERT_TRUE(empty.IsRejected());
    // The failure must come from further along, so it is enough that the text is not the one for
    // an unset address.
    EXPECT_NE(ErrorMessage(empty), "No icon url was found.");
}

TEST_F(ShopProductTest, AssetsReadWriteAndTheirAddresses) {
    // Asset "b" is a number instead of an object, yet it still yields an asset that knows its id.
    // The zero width of "a" is left out when written back.
    const auto product = Read(R"({"assets": {"a": {"width": 0, "height": 3, "json": "a.json"}, "b": 5}})");
    ASSERT_NE(product->Assets, nullptr);
    const auto a = product->GetAsset("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->AssetId, "a");
    EXPECT_TRUE(a->HasJSON());
    EXPECT_FALSE(a->HasImage());
    EXPECT_EQ(Text(a->ToJSON()), R"({"height":3,"json":"a.json"})");
    EXPECT_EQ(product->GetAsset("b")->AssetId, "b");
    EXPECT_EQ(product->GetAsset("c"), nullptr);

    // Adding under a used id is refused and the first asset stays, so replacing one takes a
    // removal first.
    EXPECT_FALSE(product->AddAsset("a", std::make_shared<ShopProductAsset>()));
    EXPECT_EQ(product->GetAsset("a"), a);
    EXPECT_TRUE(product->RemoveAsset("a"));
    EXPECT_FALSE(product->RemoveAsset("a"));

    // Without an asset map: the first asset makes one; removing and reading find nothing.
    const auto bare = Read("{}");
    EXPECT_EQ(bare->GetAsset("x"), nullptr);
    EXPECT_FALSE(bare->RemoveAsset("x"));
    EXPECT_EQ(Text(bare->ToJSON()).find("assets"), std::string::npos);
    EXPECT_TRUE(bare->AddAsset("x", std::make_shared<ShopProductAsset>()));
    EXPECT_NE(bare->GetAsset("x"), nullptr);
    // "assets" that is not an object reads as none.
    EXPECT_EQ(Read(R"({"assets": [1]})")->Assets, nullptr);

    // Each getter names the address it lacks, and the rejection is there without settling
    // anything.
    const ShopProductAsset none;
    EXPECT_EQ(ErrorMessage(none.GetSprite()), "This asset has not a image.");
    EXPECT_EQ(ErrorMessage(none.GetAssetBundle()), "This asset is not an AssetBundle.");
    EXPECT_EQ(ErrorMessage(none.GetJSON()), "This asset has not a json.");
    // With an address, the media loader answers (here: no local copy and no such address).
    const auto json = a->GetJSON();
    Settle(json);
    EXPECT_TRUE(json.IsRejected());
    EXPECT_NE(ErrorMessage(json), "This asset has not a json.");
}

// An offer is a product reference plus an optional transaction. Without one the key is not written
// at all, and reading that text back gives an offer without compensation.
TEST_F(ShopProductTest, OfferedProductsWriteTheirTransactionOnlyWhenThereIsOne) {
    auto reference = std::make_shared<ShopProductRef>();
    reference->CategoryId = "hats";
    reference->ProductId = "a";
    reference->Quantity = 1;
    const auto plain = std::make_shared<OfferedProduct>(reference, nullptr);
    EXPECT_EQ(Text(plain->ToJSON()), R"({"category_id":"hats","product_id":"a","quantity":1})");
    EXPECT_FALSE(std::make_shared<OfferedProduct>(plain->ToJSON())->HasMoneyCompensation());

    const auto paid = std::make_shared<OfferedProduct>(
        reference, std::make_shared<Vorbex::Services::MetaGame::Money::Transaction>(CURRENCY::COINS, 50,
                                                                                   TransactionSource::NONE));
    const auto written = Text(paid->ToJSON());
    // Only the start of the text is compared, since rfind at position 0 acts as a prefix test. It
    // stops at the date, whose value is not fixed by the test.
    EXPECT_EQ(written.rfind(R"({"category_id":"hats","product_id":"a","quantity":1,"transaction":{"coin_transactions":{"amount":50,"source":0,"date":)", 0), 0u);
    const auto back = std::make_shared<OfferedProduct>(Object(written));
    ASSERT_TRUE(back->HasMoneyCompensation());
    EXPECT_EQ(back->Transaction->Currency, CURRENCY::COINS);
    // A transaction that is not an object reads as none.
    EXPECT_FALSE(std::make_shared<OfferedProduct>(Object(R"({"transaction": 5})"))->HasMoneyCompensation());
}

} // namespace
