/*
 * Checks the parts of ShopController that do not buy: activating and using products, merging
 * backend answers, granting the starting inventory, setting, adding and unlocking quantities, and
 * the queries. The tests work on the fixture's catalogue, with its categories "gems", "rings" and
 * "crowns", and compare the result of a call with the catalogue's own objects, the stored
 * quantities, the number of saves and the requests sent. Much of what they fix is order: which
 * checks come before a request and which after it. Tests that loop over cases rebuild the fixture
 * for each one, since a call changes the shared catalogue.
 */
#include "backend/application/Application.h"
#include "backend/application/ApplicationController.h"
#include "shop/money/Transaction.h"
#include "tests/shop/controller/ControllerFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ShopTests::ControllerFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using CURRENCY = Vorbex::Services::MetaGame::Shop::CURRENCY;
using LEVELS = Vorbex::Services::MetaGame::Shop::ShopProduct::LEVELS;
using Vorbex::Services::MetaGame::Shop::ShopProductRef;
using Vorbex::Services::Nimbrel::Application;
using Vorbex::Services::Nimbrel::ApplicationController;

class ShopControllerTest : public ControllerFixture {
protected:
    // The application controller is reset through a static call, apart from the fixture's own
    // state, so an application cached by one case does not reach the next. The loops call this
    // override by hand between cases, and GoogleTest calls it at the end.
    void TearDown() override {
        ApplicationController::ResetForTests();
        ControllerFixture::TearDown();
    }
    // The ids of the active products of a category.
    static std::vector<std::string> Active(const std::string& categoryId) {
        std::vector<std::string> ids;
        // The ids keep the order GetActiveProducts gives, and ActivationRules compares them as an
        // ordered list, so a change of order fails the test.
        for (const auto& product : Category(categoryId)->GetActiveProducts()) ids.push_back(*product->ProductId);
        return ids;
    }
    // Nothing is checked against the catalogue here, which lets tests refer to unknown products or
    // pass negative quantities.
    static std::shared_ptr<ShopProductRef> Ref(const std::string& categoryId, const std::string& productId,
                                               std::int32_t quantity) {
        auto reference = std::make_shared<ShopProductRef>();
        reference->CategoryId = categoryId;
        reference->ProductId = productId;
        reference->Quantity = quantity;
        return reference;
    }
};

// "band" is active at the start of each case. Rule 1 lets "hoop" join it, rule 2 refuses, rule 3
// makes "hoop" take its place, and a number outside these, such as 7, is refused with that number
// in the message.
TEST_F(ShopControllerTest, ActivationRules) {
    struct Case {
        std::int32_t rule;
        const char* product;
        const char* error;
        std::vector<std::string> active;
    };
    const Case cases[] = {
        {1, "hoop", "", {"band", "hoop"}},
        {2, "hoop", "Multi activations are not allowed", {"band"}},
        // Refused even for the product that is already the active one.
        {2, "band", "Multi activations are not allowed", {"band"}},
        {3, "hoop", "", {"hoop"}},
        {7, "hoop", "Your multi activation type is not common : 7", {"band"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rule) + " " + c.product);
        TearDown();
        SetUp();
        // The rule is written straight onto the catalogue's category, after SetUp, because the
        // rebuild would discard it.
        Category("rings")->MultiActivations = c.rule;
        auto activated = ShopController::ActivateProduct(Product("rings", c.product));
        EXPECT_EQ(Error(activated), c.error);
        EXPECT_EQ(Active("rings"), c.active);
        // An accepted activation is saved exactly once; a refused one writes nothing, although its
        // request has already gone out.
        EXPECT_EQ(Saves(false), std::string(c.error).empty() ? 1 : 0);
        // Sent before the rule is checked, whatever it decides.
        EXPECT_THAT(ShopRequests(),
                    ElementsAre(std::string(R"(/shop/product/activate {"category_id":"rings","product_id":")") +
                                c.product + R"("})"));
        EXPECT_EQ(LastLoad("/shop/product/activate")->call.dataKey, "product");
        EXPECT_TRUE(LastLoad("/shop/product/activate")->call.poolRequest);
    }
}

// Ownership is checked earlier than the activation rule: here no request leaves, whereas a refusal
// by the rule comes after one was sent. A null product is answered with the same message as one
// that is not owned.
TEST_F(ShopControllerTest, ANotOwnedProductIsRefusedBeforeAnyRequest) {
    EXPECT_EQ(Error(ShopController::ActivateProduct(Product("rings", "loop"))),
              "Trying to activate a product that is not owned");
    EXPECT_EQ(Error(ShopController::ActivateProduct(nullptr)), "Trying to activate a product that is not owned");
    EXPECT_THAT(ShopRequests(), IsEmpty());
}

// Three jades are owned, so 4 is refused and 3, the exact amount, is allowed and leaves 0. The
// second call also proves that the refusal took nothing. The request names the product but not how
// many were used.
TEST_F(ShopControllerTest, UseProduct) {
    EXPECT_EQ(Error(ShopController::UseProduct(Product("gems", "jade"), 4)),
              "Trying to consume more products than owned");
    EXPECT_THAT(ShopRequests(), IsEmpty());

    auto used = ShopController::UseProduct(Product("gems", "jade"), 3);
    ASSERT_TRUE(used.IsResolved()) << Error(used);
    EXPECT_EQ(used.Value()->Quantity, 0);
    EXPECT_EQ(StoredQuantity("gems", "jade"), 0);
    EXPECT_THAT(ShopRequests(), ElementsAre(R"(/shop/product/use {"category_id":"gems","product_id":"jade"})"));
}

TEST_F(ShopControllerTest, UpdateProductsLetsTheBackendWinInTheOrderGiven) {
    // Builds products from JSON, separate from the catalogue's objects, the way an answer of the
    // backend would be decoded.
    const auto answer = [](const std::string& json) {
        auto product = std::make_shared<ShopProduct>();
        product->Init(Vorbex::Libs::JSON::JSON::Parse(json)->AsObject());
        return product;
    };
    auto updated = ShopController::UpdateProducts(
        {answer(R"({"product_id": "opal", "category_id": "gems", "name": "Opal", "quantity": 7})"),
         answer(R"({"product_id": "band", "category_id": "rings", "quantity": 1, "activated": false})")});
    ASSERT_TRUE(updated.IsResolved()) << Error(updated);
    ASSERT_EQ(updated.Value().size(), 2u);
    // The results are the catalogue's own objects, in the order of the answers, and not the ones
    // passed in.
    EXPECT_EQ(updated.Value()[0], Product("gems", "opal"));
    EXPECT_EQ(updated.Value()[1], Product("rings", "band"));
    // The backend's quantity replaces the owned one: opal goes from 2 to 7, not to 9. In the same
    // way its "activated": false switches off the band that was active.
    EXPECT_EQ(Product("gems", "opal")->Quantity, 7);
    EXPECT_FALSE(Product("rings", "band")->Activated);
    EXPECT_EQ(StoredQuantity("gems", "opal"), 7);
}

// Without a "shop" module the call still resolves with the catalogue but changes and saves
// nothing. With one, the starting quantities replace the owned ones: jade goes from 3 down to 1
// and is not added up to 4, and loop goes from 0 to 4.
TEST_F(ShopControllerTest, LoadStartingInventory) {
    for (const bool withShop : {false, true}) {
        SCOPED_TRACE(withShop);
        TearDown();
        SetUp();
        auto application = std::make_shared<Application>();
        application->Init(Vorbex::Libs::JSON::JSON::Parse(
                              withShop ? R"({"slug": "jewels", "modules": {"shop": {"starting_inventory": "starter"}}})"
                                       : R"({"slug": "jewels", "modules": {"chests": {"nbSlots": 3}}})")
                              ->AsObject());
        // The application is put into the cache before the call, so its modules are found there.
        DataCache::CacheOne<Application>("APPLICATION", application);
        // Forgets the writes made while setting up, so that the check on saves sees only those of
        // the call under test.
        store->writes.clear();

        auto loaded = ShopController::LoadStartingInventory();
        Run(loaded);
        ASSERT_TRUE(loaded.IsResolved()) << Error(loaded);
        EXPECT_EQ(loaded.Value(), Catalogue());
        EXPECT_EQ(Product("gems", "jade")->Quantity, withShop ? 1 : 3);
        EXPECT_EQ(Product("rings", "loop")->Quantity, withShop ? 4 : 0);
        EXPECT_EQ(Saves(false) > 0, withShop);
        EXPECT_THAT(ShopRequests(), IsEmpty());
    }
}

// The lower limits differ: setting a quantity accepts 0, while unlocking and adding need at least
// 1. All three refusals come before a request or a save.
TEST_F(ShopControllerTest, RefusalsOfSetAddAndUnlock) {
    EXPECT_EQ(Error(ShopController::SetShopProductQuantity("gems", "ruby", -1, CURRENCY::NONE)),
              "Quantity value can not be less than 0");
    EXPECT_EQ(Error(ShopController::UnlockShopProduct("gems", "ruby", 0, CURRENCY::NONE)),
              "Quantity value can not be less than 1");
    EXPECT_EQ(Error(ShopController::AddShopProductQuantity(Product("gems", "ruby"), 0, CURRENCY::NONE)),
              "Quantity value can not be less than 1");
    EXPECT_THAT(ShopRequests(), IsEmpty());
    EXPECT_EQ(Saves(false), 0);

    auto set = ShopController::SetShopProductQuantity(Product("gems", "ruby"), 4, CURRENCY::NONE);
    ASSERT_TRUE(set.IsResolved()) << Error(set);
    EXPECT_EQ(set.Value(), Product("gems", "ruby"));
    EXPECT_EQ(StoredQuantity("gems", "ruby"), 4);
    EXPECT_THAT(ShopRequests(), IsEmpty());

    auto given = Product("gems", "ruby");
    // Adding tells the backend the increment, 2, and not the new total of 4 + 2 = 6. Setting a
    // quantity sends no request at all.
    auto added = ShopController::AddShopProductQuantity(given, 2, CURRENCY::NONE);
    ASSERT_TRUE(added.IsResolved()) << Error(added);
    // The product passed in is updated in place and returned, so a caller's pointer already shows
    // the new quantity.
    EXPECT_EQ(added.Value(), given);
    EXPECT_EQ(given->Quantity, 6);
    EXPECT_THAT(ShopRequests(),
                ElementsAre(R"(/signed/shop/product/unlock {"category_id":"gems","product_id":"ruby","quantity":2})"));
}

// The tiara is already owned, so a second unlock leaves its quantity at 1 and turns into 50 coins.
// A product that can be owned many times, such as the ruby, just gains its units and carries no
// compensation.
TEST_F(ShopControllerTest, UnlockingAOnceOnlyProductAgainOffersCompensation) {
    auto offered = ShopController::UnlockShopProduct("crowns", "tiara", 1, CURRENCY::COINS);
    ASSERT_TRUE(offered.IsResolved()) << Error(offered);
    ASSERT_TRUE(offered.Value()->HasMoneyCompensation());
    EXPECT_EQ(offered.Value()->Transaction->Amount, 50);
    EXPECT_EQ(Balance(CURRENCY::COINS), 50);
    EXPECT_EQ(Product("crowns", "tiara")->Quantity, 1);

    auto plain = ShopController::UnlockShopProduct("gems", "ruby", 2, CURRENCY::COINS);
    ASSERT_TRUE(plain.IsResolved()) << Error(plain);
    EXPECT_FALSE(plain.Value()->HasMoneyCompensation());
    EXPECT_EQ(Product("gems", "ruby")->Quantity, 2);
}

TEST_F(ShopControllerTest, UnlockMultipleShopProducts) {
    // An empty list is not a shortcut: it still resolves, saves once and sends a request with an
    // empty "products" array.
    auto none = ShopController::UnlockMultipleShopProducts({}, CURRENCY::NONE);
    ASSERT_TRUE(none.IsResolved()) << Error(none);
    EXPECT_THAT(none.Value(), IsEmpty());
    EXPECT_EQ(Saves(false), 1);
    EXPECT_EQ(LastLoad("/signed/shop/product/unlock/multiple")->parameters, R"({"products":[]})");
    EXPECT_FALSE(LastLoad("/signed/shop/product/unlock/multiple")->call.poolRequest);

    store->writes.clear();
    // The ruby is listed twice on purpose. Its units add up to 2 + 1 = 3, the result has one entry
    // per granted reference and not per product, and the request repeats the three references
    // unmerged, including the tiara that became 50 coins.
    auto granted = ShopController::UnlockMultipleShopProducts(
        {Ref("gems", "ruby", 2), Ref("crowns", "tiara", 1), Ref("gems", "ruby", 1)}, CURRENCY::COINS);
    ASSERT_TRUE(granted.IsResolved()) << Error(granted);
    // The tiara was paid in money instead and is not listed.
    ASSERT_EQ(granted.Value().size(), 2u);
    EXPECT_EQ(granted.Value()[0], Product("gems", "ruby"));
    EXPECT_EQ(Product("gems", "ruby")->Quantity, 3);
    EXPECT_EQ(Balance(CURRENCY::COINS), 50);
    EXPECT_EQ(StoredQuantity("gems", "ruby"), 3);
    EXPECT_EQ(LastLoad("/signed/shop/product/unlock/multiple")->parameters,
              R"({"products":[{"category_id":"gems","product_id":"ruby","quantity":2},)"
              R"({"category_id":"crowns","product_id":"tiara","quantity":1},)"
              R"({"category_id":"gems","product_id":"ruby","quantity":1}]})");
}

// A sequence that cannot be granted whole is granted not at all: nothing applied, nothing saved.
TEST_F(ShopControllerTest, ASequenceThatFailsAppliesNothing) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<ShopProductRef>> references;
    };
    // In both cases earlier references are fine on their own, so the failure shows up only part of
    // the way through. In the second, opal may go from 2 to 1, but ruby runs 0 + 2 - 3 = -1 at the
    // last step, and by then nothing may have been applied.
    const Case cases[] = {
        {"unknown product", {Ref("gems", "ruby", 2), Ref("gems", "ghost", 1)}},
        {"running total below 0", {Ref("gems", "ruby", 2), Ref("gems", "opal", -1), Ref("gems", "ruby", -3)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto granted = ShopController::UnlockMultipleShopProductSequential(Catalogue(), c.references, CURRENCY::COINS,
                                                                           nullptr, 0);
        Run(granted);
        EXPECT_TRUE(granted.IsRejected());
        EXPECT_EQ(Product("gems", "ruby")->Quantity, 0);
        EXPECT_EQ(Product("gems", "opal")->Quantity, 2);
        EXPECT_EQ(StoredQuantity("gems", "ruby"), 0);
    }
}

TEST_F(ShopControllerTest, Queries) {
    // GOLD products of "gems": ruby and opal, drawn with the engine's seeded random numbers.
    Engine::Random::InitState(42);
    // The expected product is found by making the same draw first and then seeding again with the
    // same number. This works only while the controller's first draw after the seeding is over the
    // same range of two.
    const std::int32_t index = Engine::Random::Range(0, 2);
    Engine::Random::InitState(42);
    auto drawn = ShopController::GetRandomShopProductByLevelAndCategory("gems", LEVELS::GOLD);
    ASSERT_TRUE(drawn.IsResolved()) << Error(drawn);
    EXPECT_EQ(drawn.Value(), Product("gems", index == 0 ? "ruby" : "opal"));
    EXPECT_EQ(Error(ShopController::GetRandomShopProductByLevelAndCategory("crowns", LEVELS::SILVER)),
              "Get random shopProduct : The category crowns does not contain 0 products");
    EXPECT_EQ(Error(ShopController::GetRandomShopProductByLevelAndCategory("rings", LEVELS::GOLD)),
              "Get random shopProduct : The category rings does not contain 1 products");

    // Only owned products count as "mine": opal and jade are listed, and ruby, with quantity 0, is
    // left out.
    auto mine = ShopController::GetMineCategory("gems");
    ASSERT_TRUE(mine.IsResolved()) << Error(mine);
    ASSERT_EQ(mine.Value().size(), 2u);
    EXPECT_EQ(mine.Value().At(0).first, "opal");

    auto all = ShopController::GetAllActivated();
    ASSERT_TRUE(all.IsResolved());
    EXPECT_EQ(all.Value().size(), 4u);
    auto active = ShopController::GetActivated();
    ASSERT_TRUE(active.IsResolved());
    ASSERT_EQ(active.Value().size(), 1u);
    EXPECT_EQ(active.Value().At(0).second, Product("rings", "band"));

    EXPECT_EQ(ShopController::GetCategoryActivated("rings", std::nullopt).Value(), Product("rings", "band"));
    // This has to run before the call with a default, which activates opal: afterwards "gems"
    // would have an active product and the refusal could not be seen.
    EXPECT_EQ(Error(ShopController::GetCategoryActivated("gems", std::nullopt)),
              "No product is activated in this category : gems");
    // With a default product id, the default becomes the active one.
    auto byDefault = ShopController::GetCategoryActivated("gems", std::string("opal"));
    ASSERT_TRUE(byDefault.IsResolved()) << Error(byDefault);
    EXPECT_EQ(byDefault.Value(), Product("gems", "opal"));
    EXPECT_TRUE(Product("gems", "opal")->Activated);
}

} // namespace
