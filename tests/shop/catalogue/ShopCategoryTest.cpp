/*
 * Checks how a shop catalogue and its categories are read from JSON, written back, merged, queried
 * and saved. Most tests turn literal text into a catalogue or category with the support helpers,
 * act on it, then look at the resulting objects, the log or the stored preferences. Steps within a
 * test share one log, so it is cleared before a step whose lines matter. Many checks compare
 * pointers rather than contents, because reading and merging promise to keep or share particular
 * objects.
 */
#include "shop/catalogue/ShopCatalogue.h"
#include "shop/catalogue/ShopCategory.h"
#include "shop/catalogue/ShopProductPack.h"
#include "tests/shop/catalogue/CatalogueSupport.h"
#include "tests/shop/support/ShopFixture.h"

#include "backend/cache/DataCache.h"
#include "backend/packaged/StreamingAssets.h"
#include "engine/prefs/Preferences.h"
#include "engine/settings/Clock.h"
#include "foundation/errors/ArgumentError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Vorbex::Services::MetaGame::Shop;
using ShopTests::CategoryOf;
using ShopTests::Object;
using ShopTests::Text;
using ::testing::ElementsAre;

class ShopCategoryTest : public ShopTests::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        // Expectations below look for lines of type Log from the shop, so its info lines are
        // switched on here.
        EnableInfoLines(LogSource::Shop);
    }

    // Collects the keys in the map's own iteration order, so comparing the result checks the order
    // of products as well as which ones are there.
    static std::vector<std::string> Ids(const ShopCategory::ProductMap& products) {
        std::vector<std::string> ids;
        for (const auto& [id, product] : products) ids.push_back(id);
        return ids;
    }
    bool Logged(const std::string& message) const { return log->HasLine(Engine::LogType::Log, message); }
};

TEST_F(ShopCategoryTest, ReadingACatalogueHandlesEachKindOfValue) {
    // An empty array gives no category and only raises the skipped flag, whereas a number still
    // gives a category but makes the catalogue incomplete. In the fourth row "products" is not an
    // array, so the category's own "is_complete": false stands and reaches the catalogue. In the
    // last row "hats" is given as a bare array and takes its id from the product's "category".
    const struct {
        const char* json;
        std::vector<std::string> categories;
        bool skipped;
        bool complete;
        bool misformatted;
    } cases[] = {
        {R"({"chests": []})", {}, true, true, false},
        {R"({"chests": 3})", {"chests"}, false, false, true},
        {R"({"hats": {"category_id": "hats", "products": [{"product_id": "a"}]}})", {"hats"}, false, true, false},
        {R"({"hats": {"category_id": "hats", "is_complete": false, "products": 1}})", {"hats"}, false, false, false},
        {R"({"hats": [{"product_id": "a", "category": {"category_id": "hats"}}], "chests": []})", {"hats"}, true,
         true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The second row logs the misformatted line; without clearing, the rows after it would
        // still find that line and fail.
        log->Clear();
        const auto catalogue = std::make_shared<ShopCatalogue>(Object(c.json));
        std::vector<std::string> ids;
        for (const auto& [id, category] : catalogue->Catalogue) ids.push_back(id);
        EXPECT_EQ(ids, c.categories);
        EXPECT_EQ(catalogue->SkippedEmptyCategories, c.skipped);
        EXPECT_EQ(catalogue->IsComplete, c.complete);
        EXPECT_EQ(Logged("Catalogue data is misformatted"), c.misformatted);
    }
}

TEST_F(ShopCategoryTest, AMisformattedCategoryStaysEmptyAndIsLoggedInsteadOfWritten) {
    const auto catalogue = std::make_shared<ShopCatalogue>(Object(R"({"chests": 3})"));
    ASSERT_NE(catalogue->Catalogue.Find("chests"), nullptr);
    EXPECT_TRUE((*catalogue->Catalogue.Find("chests"))->Products.empty());
    // Reading the catalogue has already logged, so the log is emptied to make sure the line found
    // below comes from writing.
    log->Clear();
    // The category is in the map but is left out of the written object; its own JSON goes to the
    // log instead.
    EXPECT_EQ(Text(catalogue->ToJSON()), "{}");
    EXPECT_TRUE(Logged(Text((*catalogue->Catalogue.Find("chests"))->ToJSON())));
}

TEST_F(ShopCategoryTest, AReadingKeepsCategoriesItDoesNotNameAndResetsTheSkippedFlag) {
    auto catalogue = std::make_shared<ShopCatalogue>(Object(R"({"hats": {"category_id": "hats"}, "chests": []})"));
    ASSERT_TRUE(catalogue->SkippedEmptyCategories);
    // Held to show that the second reading leaves this very object in the map, not an equal copy.
    const auto hats = *catalogue->Catalogue.Find("hats");
    // Init runs on a filled catalogue. This text has no empty category, so the skipped flag drops
    // back to false although "chests" raised it in the first reading.
    catalogue->Init(Object(R"({"rings": {"category_id": "rings", "products": 1}})"));
    EXPECT_FALSE(catalogue->SkippedEmptyCategories);
    EXPECT_EQ(*catalogue->Catalogue.Find("hats"), hats);
    EXPECT_FALSE(catalogue->IsComplete); // "rings" kept its "is_complete"
}

TEST_F(ShopCategoryTest, CategoryReadingEdgeCases) {
    // "is_complete" counts only when "products" is present without being an array. With no
    // "products" a false is overridden to true, and with "products": 1 the given value stands. In
    // the mixed array the number 3 is dropped, while the object without an id is still kept as a
    // product.
    const struct {
        const char* json;
        std::optional<std::string> id;
        std::optional<std::string> name;
        bool complete;
        std::vector<std::string> products;
    } cases[] = {
        // the array form inside a category object: the category comes from the first product
        {R"({"products": [{"product_id": "a", "category": {"category_id": "hats", "name": "Hats"}},
                          {"product_id": "b"}]})",
         "hats", "Hats", true, {"a", "b"}},
        {R"({"category_id": "hats", "is_complete": false})", "hats", std::nullopt, true, {}},
        {R"({"category_id": "hats", "is_complete": false, "products": 1})", "hats", std::nullopt, false, {}},
        {R"({"category_id": "hats", "is_complete": true, "products": 1})", "hats", std::nullopt, true, {}},
        {R"({"category_id": "hats", "products": [3, {"product_id": "a"}, {"name": "no id"}]})", "hats",
         std::nullopt, true, {"a", ""}},
        {R"({})", std::nullopt, std::nullopt, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto category = CategoryOf(c.json);
        // Both sides are optionals, so a missing id matches only nullopt; an id that was read as
        // empty text would fail here.
        EXPECT_EQ(category->CategoryId, c.id);
        EXPECT_EQ(category->Name, c.name);
        EXPECT_EQ(category->IsComplete, c.complete);
        EXPECT_EQ(Ids(category->Products), c.products);
        // The link from product to category is weak: lock() finds the category only because the
        // local variable keeps it alive.
        for (const auto& [id, product] : category->Products) EXPECT_EQ(product->Category.lock(), category);
    }
}

TEST_F(ShopCategoryTest, FieldsAreReplacedEmptiedOrKept) {
    const auto category = CategoryOf(R"({"category_id": "c", "fields": [{"name": "colour", "type": "N"}]})");
    // The list itself is kept so that the next check can tell an untouched list from a rebuilt one
    // with the same contents.
    const auto first = category->Fields;
    ASSERT_EQ(first->size(), 1u);
    EXPECT_EQ(first->at(0)->Type, ShopCategory::Field::TYPE::NUMBER);

    // A "fields" value of the wrong kind leaves the current list in place, but leaving the key out
    // empties it. A partial text passed to Init therefore loses the fields.
    category->Init(Object(R"({"category_id": "c", "fields": "x"})"));
    EXPECT_EQ(category->Fields, first);
    category->Init(Object(R"({"category_id": "c"})"));
    EXPECT_TRUE(category->Fields->empty());
}

TEST_F(ShopCategoryTest, FieldCodesReadAndWrite) {
    // The last two rows show the fallback: an unknown code and a missing one both end as STRING in
    // a new field, and are then written out as "S".
    const struct {
        const char* json;
        ShopCategory::Field::TYPE type;
        const char* written;
    } cases[] = {
        {R"({"name": "a", "type": "S"})", ShopCategory::Field::TYPE::STRING, R"({"name":"a","type":"S"})"},
        {R"({"name": "a", "type": "N"})", ShopCategory::Field::TYPE::NUMBER, R"({"name":"a","type":"N"})"},
        {R"({"name": "a", "type": "B"})", ShopCategory::Field::TYPE::BOOLEAN, R"({"name":"a","type":"B"})"},
        {R"({"name": "a", "type": "L"})", ShopCategory::Field::TYPE::LIST, R"({"name":"a","type":"L"})"},
        {R"({"name": "a", "type": "M"})", ShopCategory::Field::TYPE::MAP, R"({"name":"a","type":"M"})"},
        {R"({"name": "a", "type": "F"})", ShopCategory::Field::TYPE::FILE, R"({"name":"a","type":"F"})"},
        {R"({"name": "a", "type": "Q"})", ShopCategory::Field::TYPE::STRING, R"({"name":"a","type":"S"})"},
        {R"({"name": "a"})", ShopCategory::Field::TYPE::STRING, R"({"name":"a","type":"S"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Each row needs a new field. A reused one would still be FILE from the sixth row when "Q"
        // is read, since an unknown code changes nothing.
        ShopCategory::Field field;
        field.Init(Object(c.json));
        EXPECT_EQ(field.Type, c.type);
        EXPECT_EQ(Text(field.ToJSON()), c.written);
    }
    // An unknown code keeps the type it had; a type outside the table is not written.
    ShopCategory::Field field;
    field.Type = ShopCategory::Field::TYPE::MAP;
    field.Init(Object(R"({"name": "a", "type": "Q"})"));
    EXPECT_EQ(field.Type, ShopCategory::Field::TYPE::MAP);
    field.Type = static_cast<ShopCategory::Field::TYPE>(9);
    EXPECT_EQ(Text(field.ToJSON()), R"({"name":"a"})");
}

TEST_F(ShopCategoryTest, WritesItsKeysInOrder) {
    const auto category = CategoryOf(R"({"category_id": "hats", "name": "Hats", "buyable": true,
        "multiActivations": 2, "multiOwnership": true, "fields": [{"name": "colour", "type": "N"}],
        "products": [{"product_id": "p1", "colour": 3}]})");
    // The whole text is compared, so key order, default values and spellings such as "consommable"
    // are all part of the format. Values that were not given, such as the product's name, are left
    // out, while numbers and flags are written with their defaults. The "sku" falls back to the
    // product id, and the extra key "colour" comes last in the product.
    EXPECT_EQ(Text(category->ToJSON()),
              R"({"category_id":"hats","name":"Hats","products":[{"product_id":"p1","level":0,)"
              R"("promotion":0,"prices":{},"quantity":0,"activated":false,"notBuyable":false,"notInChest":false,)"
              R"("released":false,"order":0,"tags":[],"custom":{},"sku":"p1","achievement_ids":[],"colour":3}],)"
              R"("is_complete":true,"hasAssets":false,"buyable":true,"consommable":false,"activable":false,)"
              R"("multiActivations":2,"multiOwnership":true,"stacked":false,"isCustomizable":false,)"
              R"("inChest":false,"fields":[{"name":"colour","type":"N"}]})");
}

TEST_F(ShopCategoryTest, ProductClassFollowsTheCategory) {
    const auto packs = CategoryOf(R"({"category_id": "product_packs", "products": [{"product_id": "start",
        "content": [{"category_id": "hats", "product_id": "a", "quantity": 2}]}]})");
    // The category id "product_packs" decides the class of the products inside it. The cast shows
    // this, as it gives null for a product of another class.
    const auto pack = std::dynamic_pointer_cast<ShopProductPack>(*packs->Products.Find("start"));
    ASSERT_NE(pack, nullptr);
    ASSERT_EQ(pack->Content->size(), 1u);
    EXPECT_EQ(pack->Content->at(0)->ProductId, "a");
    EXPECT_EQ(pack->Content->at(0)->Quantity, 2);

    // The same kind of product entry under another category id stays an ordinary product, so the
    // cast below must give null.
    const auto chests = CategoryOf(R"({"category_id": "chests", "products": [{"product_id": "wood"}]})");
    const auto chest = *chests->Products.Find("wood");
    EXPECT_EQ(std::dynamic_pointer_cast<ShopProductPack>(chest), nullptr);
}

TEST_F(ShopCategoryTest, ARepeatedProductIdFailsTheReading) {
    const auto json = Object(R"({"hats": {"category_id": "hats", "products": [{"product_id": "a"}, {"product_id": "a"}]}})");
    // The text is parsed and the catalogue created before the expectation, so that only Init can
    // be the source of the error. A repeated id is an error, not a replacement of the earlier
    // product.
    auto catalogue = std::make_shared<ShopCatalogue>();
    EXPECT_THROW(catalogue->Init(json), ArgumentError);
}

// An array-form product whose "category" has no "category_id" used to send the reading round the array form
// again and again until the stack overflowed.
TEST_F(ShopCategoryTest, AnArrayFormWithoutCategoryIdIsLoggedAndReadNoFurther) {
    // Four ways for the first product to give no category id: a "category" without an id, in the
    // bare array and again inside a category object, then no "category" at all, then one that is
    // text.
    const char* inputs[] = {
        R"({"hats": [{"product_id": "a", "category": {"name": "Hats"}}], "rings": {"category_id": "rings"}})",
        R"({"hats": {"products": [{"product_id": "a", "category": {"name": "Hats"}}]}, "rings": {"category_id": "rings"}})",
        R"({"hats": [{"product_id": "a"}], "rings": {"category_id": "rings"}})",
        R"({"hats": [{"product_id": "a", "category": "not an object"}], "rings": {"category_id": "rings"}})",
    };
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        log->Clear();
        const auto catalogue = std::make_shared<ShopCatalogue>(Object(input));
        const auto hats = *catalogue->Catalogue.Find("hats");
        EXPECT_TRUE(Logged("Failed to parse the category json"));
        // The failed category stays in the catalogue under its key, but without id or products, so
        // code that walks the catalogue can meet a category whose id is not set.
        EXPECT_EQ(hats->CategoryId, std::nullopt);
        EXPECT_TRUE(hats->Products.empty());
        // "rings" comes after the broken category in every input, so finding it read shows that
        // one failure does not stop the rest of the catalogue.
        EXPECT_EQ((*catalogue->Catalogue.Find("rings"))->CategoryId, "rings");
    }
}

TEST_F(ShopCategoryTest, MergingKeepsWhatTheNewerCopyLacks) {
    // The two copies overlap in part: "a" is in both, "b" only in the old one and "c" only in the
    // newer one, so the merge has to update, keep and add.
    const auto old = CategoryOf(R"({"category_id": "hats", "name": "Hats", "icon_url": "old.png",
        "multiOwnership": true, "products": [{"product_id": "a", "name": "A", "quantity": 2, "activated": true},
                                            {"product_id": "b", "name": "B"}]})");
    const auto kept = *old->Products.Find("b");
    const auto newer = CategoryOf(R"({"category_id": "hats", "icon_url": "new.png",
        "fields": [{"name": "colour"}], "products": [{"product_id": "a", "name": "A2"}, {"product_id": "c"}]})");
    // With no name in the newer copy, the old name has to survive the merge, unlike the icon
    // address, which both copies have.
    newer->Name = std::nullopt;

    // The true keeps what the player has: "a" stays at quantity 2 and activated, although the
    // newer copy holds 0 and false. Its name is still replaced.
    EXPECT_TRUE(old->Update(newer, true));
    EXPECT_EQ(old->Name, "Hats");
    EXPECT_EQ(old->IconURL, "new.png");
    EXPECT_FALSE(old->MultiOwnership); // flags are always taken
    // This compares pointers: after the merge both categories share one field list, so a change
    // made to it through either shows in both.
    EXPECT_EQ(old->Fields, newer->Fields);
    EXPECT_THAT(Ids(old->Products), ElementsAre("a", "b", "c"));
    EXPECT_EQ(*old->Products.Find("b"), kept);
    // The added product is the newer category's own object, not a copy.
    EXPECT_EQ(*old->Products.Find("c"), *newer->Products.Find("c"));
    const auto a = *old->Products.Find("a");
    EXPECT_EQ(a->Name, "A2");
    EXPECT_EQ(a->Quantity, 2);
    EXPECT_TRUE(a->Activated);

    // The same merge with false takes quantity and activation from the newer copy too. The pointer
    // "a" was fetched before this call, so seeing 0 through it shows that the product is updated
    // in place.
    old->Update(newer, false);
    EXPECT_EQ(a->Quantity, 0);
    EXPECT_FALSE(a->Activated);
    // Update accepts only an object of its own kind and answers false for anything else, here a
    // product handed to a category.
    EXPECT_FALSE(old->Update(std::make_shared<ShopProduct>(), false));
}

TEST_F(ShopCategoryTest, CatalogueMergeAddsMissingCategoriesAsTheyAre) {
    auto catalogue = std::make_shared<ShopCatalogue>(Object(R"({"hats": {"category_id": "hats",
        "products": [{"product_id": "a", "quantity": 1}]}})"));
    const auto other = std::make_shared<ShopCatalogue>(Object(R"({"hats": {"category_id": "hats",
        "products": [{"product_id": "a", "name": "A"}]}, "rings": {"category_id": "rings"}})"));
    EXPECT_TRUE(catalogue->Update(other, true));
    // A category missing from the target is shared with the other catalogue, so both now hold the
    // same "rings" object.
    EXPECT_EQ(*catalogue->Catalogue.Find("rings"), *other->Catalogue.Find("rings"));
    const auto a = *(*catalogue->Catalogue.Find("hats"))->Products.Find("a");
    EXPECT_EQ(a->Name, "A");
    // The flag given to the catalogue reaches the products: the other copy has no quantity, yet
    // the 1 is kept while the name is taken.
    EXPECT_EQ(a->Quantity, 1);
    EXPECT_FALSE(catalogue->Update(std::make_shared<ShopCategory>(), true));
    EXPECT_TRUE(catalogue->IsSame(nullptr));
}

TEST_F(ShopCategoryTest, QueriesFollowTheProductOrder) {
    // The three products are set up so that each query picks a different pair: "b" and "c" are
    // activated, "a" and "c" share level 1, "a" and "b" share the tag "big", and "a" and "c" have
    // a quantity above zero.
    const auto category = CategoryOf(R"({"category_id": "hats", "products": [
        {"product_id": "a", "level": 1, "tags": ["red", "big"], "quantity": 1},
        {"product_id": "b", "level": 0, "tags": ["big"], "activated": true},
        {"product_id": "c", "level": 1, "quantity": 3, "activated": true}]})");
    std::vector<std::string> active;
    for (const auto& product : category->GetActiveProducts()) active.push_back(*product->ProductId);
    EXPECT_THAT(active, ElementsAre("b", "c"));
    EXPECT_THAT(Ids(category->ExtractLevel(ShopProduct::LEVELS::GOLD)), ElementsAre("a", "c"));
    EXPECT_THAT(Ids(category->ExtractTag("big")), ElementsAre("a", "b"));
    EXPECT_TRUE(category->ExtractTag("none").empty());
    // Groups come in the order in which their tags are first met, so "red" precedes "big". A
    // product with two tags is in both groups, and "c", which has none, is in neither.
    const auto groups = category->GroupByTag();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups.At(0).first, "red");
    EXPECT_THAT(Ids(groups.At(0).second), ElementsAre("a"));
    EXPECT_THAT(Ids(groups.At(1).second), ElementsAre("a", "b"));
    // Ownership follows the quantity alone: "b" is activated but has no quantity, so it is not
    // listed.
    EXPECT_THAT(Ids(category->GetOwnedProducts()), ElementsAre("a", "c"));

    category->AddCompletedLevel(ShopProduct::LEVELS::EPIC);
    // Adding a level a second time changes nothing, so the list holds each completed level once.
    category->AddCompletedLevel(ShopProduct::LEVELS::EPIC);
    EXPECT_EQ(category->CompleteLevels.size(), 1u);
    EXPECT_TRUE(category->IsLevelComplete(ShopProduct::LEVELS::EPIC));
    EXPECT_FALSE(category->IsLevelComplete(ShopProduct::LEVELS::GOLD));
    EXPECT_EQ(category->GetPageIndex("ignored"), "hats");
}

TEST_F(ShopCategoryTest, AddingCategoriesSavesAndMarksTheCatalogueIncomplete) {
    auto catalogue = std::make_shared<ShopCatalogue>(Object(R"({"hats": {"category_id": "hats"}})"));
    ASSERT_TRUE(catalogue->IsComplete);
    // The last argument chooses where the catalogue is saved: false for the ordinary key, true for
    // the admin key checked at the end.
    catalogue->AddCategory(CategoryOf(R"({"category_id": "rings"})"), false);
    EXPECT_FALSE(catalogue->IsComplete);
    EXPECT_TRUE(Engine::Preferences::HasKey("SHOP_CATALOGUE"));

    catalogue->SetToComplete(true, false);
    // This id is already in the catalogue, so the category found there takes the new name. The
    // catalogue stays complete, unlike after adding the unknown "rings" above.
    catalogue->AddCategory(CategoryOf(R"({"category_id": "hats", "name": "Hats"})"), true);
    EXPECT_TRUE(catalogue->IsComplete);
    EXPECT_EQ((*catalogue->Catalogue.Find("hats"))->Name, "Hats");
    EXPECT_TRUE(Engine::Preferences::HasKey("SHOP_ADMIN_CATALOGUE"));
}

TEST_F(ShopCategoryTest, SaveStoresTheCatalogueWithoutExpiryAndNoPackagedFile) {
    using DataCache = Vorbex::Services::DevTools::Cache::DataCache;
    auto catalogue = std::make_shared<ShopCatalogue>(Object(R"({"hats": {"category_id": "hats", "name": "Hats"}})"));
    catalogue->Save(false);
    // A one-element list that never expires.
    const std::string entry = R"({"data":[{"hats":{"category_id":"hats","name":"Hats","products":[],)"
                              R"("is_complete":true,"hasAssets":false,"buyable":false,"consommable":false,)"
                              R"("activable":false,"multiActivations":0,"multiOwnership":false,"stacked":false,)"
                              R"("isCustomizable":false,"inChest":false,"fields":[]}}],"lifetime":-1,)"
                              R"("date":1700000000000})";
    // The stored text is compared in full, so any key added to a category's JSON, or any change of
    // order, has to be made in this entry too.
    EXPECT_EQ(Engine::Preferences::GetString("SHOP_CATALOGUE"), entry);
    EXPECT_FALSE(Engine::Preferences::HasKey("SHOP_ADMIN_CATALOGUE"));
    // The cache also records the name of each stored entry under a key of its own.
    EXPECT_NE(Engine::Preferences::GetString("key_for_keys").find("SHOP_CATALOGUE"), std::string::npos);

    catalogue->Save(true);
    EXPECT_EQ(Engine::Preferences::GetString("SHOP_ADMIN_CATALOGUE"), entry);
    // Checked after both saves, so neither the ordinary nor the admin one may leave a file in the
    // packaged folder.
    EXPECT_FALSE(std::filesystem::exists(
        std::filesystem::path(Vorbex::Tools::Plexa::StreamingAssets::Folder()) / "shop_catalogue.json"));

    // Ten years in milliseconds are 315,360,000,000, too many for 32 bits; starting with 10LL
    // makes the whole product 64-bit. The entry must still be served then, as its lifetime is -1.
    Engine::Clock::SetForTests(kNow + 10LL * 365 * 24 * 3600 * 1000);
    // The pointers are equal, so the cache hands back the saved object itself rather than one read
    // again from the text.
    EXPECT_EQ(DataCache::GetOne<ShopCatalogue>("SHOP_CATALOGUE"), catalogue);
}

} // namespace
