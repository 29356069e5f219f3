/*
 * Exercises product references end to end: a reference parsed from JSON is looked up in the
 * player's catalogue, then used to add or set an owned quantity. Each test starts from one cached
 * catalogue entry, so a lookup that finds its product there settles without a request. A change is
 * checked in up to three places: the product object the catalogue holds, the entry written to the
 * preferences store, and the coin balance. The ownership limit of the "gems" category links them,
 * because a unit that cannot be kept is turned into coins when a currency is given.
 */
#include "shop/catalogue/OfferedProduct.h"
#include "shop/money/Transaction.h"
#include "tests/shop/sdk/CatalogueFixture.h"
#include "tests/support/KilledChild.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using ShopTests::CatalogueFixture;
using TestSupport::ErrorMessage;
using Vorbex::Services::MetaGame::Shop::OfferedProduct;
using Vorbex::Services::MetaGame::Shop::ShopProductPack;
using Vorbex::Services::MetaGame::Shop::ShopProductRef;

// Ruby (GOLD) is owned once in a category that allows one of each; the starter pack names two gems.
constexpr const char* kGrantCatalogue = R"({
  "gems": {"category_id": "gems", "multiOwnership": false, "products": [
    {"product_id": "ruby", "category_id": "gems", "name": "Ruby", "level": 1, "quantity": 1,
     "icon_url": "https://media.test/ruby.png"},
    {"product_id": "opal", "category_id": "gems", "name": "Opal", "level": 0}]},
  "product_packs": {"category_id": "product_packs", "products": [
    {"product_id": "starter", "category_id": "product_packs", "name": "Starter", "content": [
      {"category_id": "gems", "product_id": "opal", "quantity": 1},
      {"category_id": "gems", "product_id": "ruby", "quantity": 2}]}]}
})";

class ProductRefTest : public CatalogueFixture {
protected:
    // The base set-up must run first: it creates the counting store that Cache() writes through
    // and whose counters it clears.
    void SetUp() override {
        CatalogueFixture::SetUp();
        Cache(false, kGrantCatalogue);
    }

    static std::shared_ptr<ShopProductRef> Ref(const std::string& json) {
        return std::make_shared<ShopProductRef>(Object(json));
    }
    // Resolution is expected at once, with no frame stepped, because the cached entry answers. A
    // failed expectation does not stop the helper, so Value() is still read afterwards.
    static std::shared_ptr<ShopCatalogue> Catalogue() {
        auto catalogue = ShopSDK::GetCatalogue(false, false, false);
        EXPECT_TRUE(catalogue.IsResolved()) << ErrorMessage(catalogue);
        return catalogue.Value();
    }
    // Looks only in "gems" and dereferences both finds unchecked, so the id must exist there; the
    // starter pack cannot be fetched this way.
    static std::shared_ptr<ShopProduct> Product(const std::string& id) {
        return *(*Catalogue()->Catalogue.Find("gems"))->Products.Find(id);
    }
    // The owned quantity as the stored entry holds it.
    static int StoredQuantity(const std::string& id) {
        // Reads the saved JSON and not the live models, which lets a test tell a saved change from
        // one made only in memory. The result is -1 when the product is not listed, a value no
        // real quantity takes.
        const auto products = StoredCatalogue(false)->Get("gems")->AsObject()->Get("products")->AsArray();
        for (int i = 0; i < products->Count(); ++i) {
            const auto product = products->Get(i)->AsObject();
            if (product->Get("product_id")->Value() == id) return product->Get("quantity")->AsInt();
        }
        return -1;
    }
};

TEST_F(ProductRefTest, AReferenceWithoutACategoryWritesNone) {
    EXPECT_EQ(Ref(R"({"product_id": "ruby", "quantity": 2})")->ToJSON()->ToString(),
              R"({"product_id":"ruby","quantity":2})");
    // With no category there is nothing to search in, and the promise is already rejected on
    // return, so no frames are run.
    auto product = Ref(R"({"product_id": "ruby"})")->GetShopProduct(false);
    EXPECT_TRUE(product.IsRejected());
}

TEST_F(ProductRefTest, AReferenceResolvesItsProductNameAndIcon) {
    const auto ruby = Ref(R"({"category_id": "gems", "product_id": "ruby"})");
    auto product = ruby->GetShopProduct(false);
    ASSERT_TRUE(product.IsResolved()) << ErrorMessage(product);
    // This compares pointers: the reference yields the object the catalogue holds, not a copy, so
    // a later quantity change shows through both.
    EXPECT_EQ(product.Value(), Product("ruby"));
    EXPECT_EQ(ruby->GetName(false).Value(), "Ruby");
    EXPECT_EQ(ruby->GetIconUrl(false).Value(), "https://media.test/ruby.png");
    EXPECT_TRUE(transport.Sent().empty());
}

TEST_F(ProductRefTest, APackReferenceResolvesAsThePackWithItsContent) {
    auto product = Ref(R"({"category_id": "product_packs", "product_id": "starter"})")->GetShopProduct(false);
    ASSERT_TRUE(product.IsResolved()) << ErrorMessage(product);
    const auto pack = std::dynamic_pointer_cast<ShopProductPack>(product.Value());
    ASSERT_NE(pack, nullptr);
    ASSERT_EQ(pack->Content->size(), 2u);
    EXPECT_EQ(pack->Content->at(1)->ProductId, "ruby");
    EXPECT_EQ(pack->Content->at(1)->Quantity, 2);
}

// Ruby is owned once and "multiOwnership" is false, so adding one more leaves the quantity at 1
// and pays 50 coins. Opal is not owned yet, so the same call grants it and the result carries no
// transaction.
TEST_F(ProductRefTest, AnOfferedProductCarriesTheCompensationOnlyWhenMoneyWasPaid) {
    StartWith(CURRENCY::COINS, 0);
    auto paid = Catalogue()->TryAddProductQuantity(Ref(R"({"category_id": "gems", "product_id": "ruby", "quantity": 1})"),
                                                   CURRENCY::COINS);
    ASSERT_TRUE(paid.IsResolved()) << ErrorMessage(paid);
    // The comparison below is on the whole text, date included, so this transaction and the one
    // made by the call must read the same time.
    const auto expectedTransaction = std::make_shared<Vorbex::Services::MetaGame::Money::Transaction>(
        CURRENCY::COINS, 50, TransactionSource::NONE);
    EXPECT_EQ(paid.Value()->ToJSON()->ToString(),
              R"({"category_id":"gems","product_id":"ruby","quantity":1,"transaction":)" +
                  expectedTransaction->ToJSON()->ToString() + "}");
    // The date is copied from the transaction itself, which leaves the amount, the source, the
    // "coins" value and the key order as what is really checked.
    EXPECT_EQ(expectedTransaction->ToJSON()->ToString(),
              R"({"coin_transactions":{"amount":50,"source":0,"date":)" +
                  expectedTransaction->ToJSON()->Get("coin_transactions")->AsObject()->Get("date")->Value() +
                  R"(},"coins":0})");
    // The result is rebuilt from its own JSON, so the compensation has to survive being written
    // and parsed.
    EXPECT_TRUE(std::make_shared<OfferedProduct>(paid.Value()->ToJSON())->HasMoneyCompensation());
    EXPECT_EQ(Balance(CURRENCY::COINS), 50);
    EXPECT_EQ(Product("ruby")->Quantity, 1);

    auto granted = Catalogue()->TryAddProductQuantity(
        Ref(R"({"category_id": "gems", "product_id": "opal", "quantity": 1})"), CURRENCY::COINS);
    ASSERT_TRUE(granted.IsResolved()) << ErrorMessage(granted);
    EXPECT_EQ(granted.Value()->ToJSON()->ToString(), R"({"category_id":"gems","product_id":"opal","quantity":1})");
    EXPECT_FALSE(std::make_shared<OfferedProduct>(granted.Value()->ToJSON())->HasMoneyCompensation());
    EXPECT_EQ(StoredQuantity("opal"), 1);
}

TEST_F(ProductRefTest, AddProductQuantityHonoursItsSaveAndNullWhenCompensatedFlags) {
    struct Case {
        const char* product;
        bool save;
        CURRENCY currency;
        bool nullWhenCompensated;
        bool resolvesNull;
        int quantity;
        int stored;
        int coins;
    };
    // Opal starts unowned, so it goes to 1 and pays nothing. Ruby is at its limit of one, so it
    // stays at 1 and the extra unit pays 50 coins, whether or not null is asked for. With currency
    // NONE nothing is paid, so the null flag has no effect and the product is returned.
    const Case cases[] = {
        {"opal", true, CURRENCY::COINS, true, false, 1, 1, 0},
        {"ruby", true, CURRENCY::COINS, true, true, 1, 1, 50},
        {"ruby", true, CURRENCY::COINS, false, false, 1, 1, 50},
        {"ruby", true, CURRENCY::NONE, true, false, 1, 1, 0},
        // In memory only.
        {"opal", false, CURRENCY::COINS, false, false, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.product << " save " << c.save << " null " << c.nullWhenCompensated);
        // Every case starts again from the same entry and zero coins; a quantity or payment left
        // by the case before would shift the expected numbers.
        DataCache::ResetForTests();
        Cache(false, kGrantCatalogue);
        StartWith(CURRENCY::COINS, 0);
        const auto ref = Ref(std::string(R"({"category_id": "gems", "product_id": ")") + c.product +
                             R"(", "quantity": 1})");
        auto result = Catalogue()->AddProductQuantity(ref, c.save, c.currency, c.nullWhenCompensated);
        ASSERT_TRUE(result.IsResolved()) << ErrorMessage(result);
        EXPECT_EQ(result.Value() == nullptr, c.resolvesNull);
        if (!c.resolvesNull) {
            EXPECT_EQ(result.Value(), Product(c.product));
        }
        EXPECT_EQ(Product(c.product)->Quantity, c.quantity);
        EXPECT_EQ(StoredQuantity(c.product), c.stored);
        EXPECT_EQ(Balance(CURRENCY::COINS), c.coins);
    }
}

// Asking for three rubies keeps one and pays for the two left over: 2 x 50 = 100 coins.
TEST_F(ProductRefTest, SettingByReferenceFollowsTheOwnershipRule) {
    StartWith(CURRENCY::COINS, 0);
    auto ruby = Catalogue()->SetProductQuantity(Ref(R"({"category_id": "gems", "product_id": "ruby", "quantity": 3})"),
                                                CURRENCY::COINS);
    ASSERT_TRUE(ruby.IsResolved()) << ErrorMessage(ruby);
    EXPECT_EQ(ruby.Value()->Quantity, 1);
    EXPECT_EQ(Balance(CURRENCY::COINS), 100);
    auto opal = Catalogue()->TrySetProductQuantity(Ref(R"({"category_id": "gems", "product_id": "opal", "quantity": 3})"),
                                                   CURRENCY::NONE);
    ASSERT_TRUE(opal.IsResolved()) << ErrorMessage(opal);
    // The returned object repeats the requested 3, while the catalogue and the stored entry stop
    // at the limit of 1. With NONE the two surplus units pay nothing.
    EXPECT_EQ(opal.Value()->Quantity, 3);
    EXPECT_EQ(Product("opal")->Quantity, 1);
    EXPECT_EQ(StoredQuantity("opal"), 1);
}

TEST_F(ProductRefTest, AFailedLookUpOrANegativeTotalRejectsAndSavesNothing) {
    struct Case {
        const char* reference;
        const char* error;
    };
    // Ruby's case fails on the sum, not on the negative argument alone: 1 owned plus -2 gives -1.
    const Case cases[] = {
        // Missing locally; the player's product request is refused here.
        {R"({"category_id": "gems", "product_id": "pearl", "quantity": 1})", "OFFLINE SELECTED"},
        {R"({"category_id": "gems", "product_id": "ruby", "quantity": -2})", "Quantity value can not be less than 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        DataCache::ResetForTests();
        Cache(false, kGrantCatalogue);
        auto offered = Catalogue()->TryAddProductQuantity(Ref(c.reference), CURRENCY::COINS);
        auto product = Catalogue()->AddProductQuantity(Ref(c.reference), true, CURRENCY::COINS, false);
        // Pearl has to go past the local catalogue to a request, so frames are stepped until both
        // promises settle.
        Run(offered);
        Run(product);
        EXPECT_EQ(ErrorMessage(offered), c.error);
        EXPECT_EQ(ErrorMessage(product), c.error);
        EXPECT_EQ(Product("ruby")->Quantity, 1);
        EXPECT_EQ(Balance(CURRENCY::COINS), 0);
        // StoredQuantity() parses the entry and needs it to be there, so it is called only while
        // the store holds one.
        if (InStore(Key(false))) {
            EXPECT_EQ(StoredQuantity("ruby"), 1);
        }
    }
}

TEST_F(ProductRefTest, AGrantSurvivesAKilledProcess) {
    const std::string file = File().string();
    // The child opens the file itself and makes the grant there, so the parent's memory never sees
    // it and the file is the only way across.
    Engine::Testing::RunInKilledChild([&] {
        Engine::Preferences::OpenFile(file);
        Cache(false, kGrantCatalogue);
        auto offered = Catalogue()->TryAddProductQuantity(
            Ref(R"({"category_id": "gems", "product_id": "opal", "quantity": 1})"), CURRENCY::NONE);
        // Leaving with code 5 sets a grant that did not resolve at once apart from the expected
        // kill.
        if (!offered.IsResolved()) ::_exit(5);
    });
    UseFile();
    Restart();
    // The seeded catalogue gives opal no quantity, so a 1 here can only come from the child's
    // grant.
    EXPECT_EQ(Product("opal")->Quantity, 1);
    EXPECT_EQ(Product("ruby")->Quantity, 1);
}

} // namespace
