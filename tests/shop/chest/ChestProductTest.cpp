/*
 * Checks how a chest reads, writes and copies its draws, where each draw pairs a list of weighted
 * entries with a list of level weights. A table of small inputs fixes what malformed or missing
 * parts turn into, and one full chest is then copied in two ways and compared field by field. The
 * last cases cover reading into a chest already filled and the choice of the chest type by the
 * category. Everything works on text and objects in memory, with no fixture and no promises.
 */
#include "foundation/json/JSON.h"
#include "foundation/json/JSONArray.h"
#include "shop/catalogue/ShopCategory.h"
#include "shop/chest/ChestProduct.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Vorbex::Libs::JSON::JSON;
using Vorbex::Libs::JSON::JSONObject;
using Vorbex::Services::MetaGame::Chest::ChestProduct;
using Vorbex::Services::MetaGame::Shop::ShopCategory;

// The text must hold a JSON object at its root, because the result is used without a check.
std::shared_ptr<JSONObject> Object(const std::string& text) { return JSON::Parse(text)->AsObject(); }

std::shared_ptr<ShopCategory> Chests() { return ShopCategory::Create(Object(R"({"category_id": "chests"})")); }

// Constructs the chest empty and fills it through Init, so the table exercises the reader itself
// and not the category's choice of type.
std::shared_ptr<ChestProduct> Read(const std::string& text) {
    auto chest = std::make_shared<ChestProduct>();
    chest->Init(Object(text), Chests());
    return chest;
}

struct ReadCase {
    const char* name;
    const char* json;
    // No value: no list of draws at all.
    std::optional<std::vector<std::vector<std::int32_t>>> levels;
    // Needs one number for each inner list of levels, since the loop indexes both with the same
    // counter.
    std::vector<std::size_t> entries; // per draw
    std::int32_t activationTime;
    const char* written; // "probabilities" as written back
};

// Level weights are padded with zeros to four but never cut: 5 alone becomes 5, 0, 0, 0, while
// five weights stay five. A missing or wrong "type" gives a draw without entries. Missing or null
// "probabilities" gives an empty list, and a value of the wrong kind gives no list at all; both
// are written as an empty array.
TEST(ChestProductTest, ReadsDrawsLevelsAndTheWaitAsTheTableSays) {
    const ReadCase cases[] = {
        {"one weight padded", R"({"probabilities": [{"type": [], "level": [5]}], "activationTime": 60000})",
         std::vector<std::vector<std::int32_t>>{{5, 0, 0, 0}}, {0}, 60000, R"([{"type":[],"level":[5,0,0,0]}])"},
        {"five weights kept", R"({"probabilities": [{"type": [{"category_id": "gems"}], "level": [1, 2, 3, 4, 5]}]})",
         std::vector<std::vector<std::int32_t>>{{1, 2, 3, 4, 5}}, {1}, 0,
         R"([{"type":[{"category_id":"gems","quantity":0,"probability":0}],"level":[1,2,3,4,5]}])"},
        {"no type", R"({"probabilities": [{"level": [0, 1, 0, 0]}]})",
         std::vector<std::vector<std::int32_t>>{{0, 1, 0, 0}}, {0}, 0, R"([{"type":[],"level":[0,1,0,0]}])"},
        {"type not an array", R"({"probabilities": [{"type": 3, "level": [0, 1, 0, 0]}]})",
         std::vector<std::vector<std::int32_t>>{{0, 1, 0, 0}}, {0}, 0, R"([{"type":[],"level":[0,1,0,0]}])"},
        {"no level", R"({"probabilities": [{"type": [{"category_id": "gems", "probability": 2}]}]})",
         std::vector<std::vector<std::int32_t>>{{0, 0, 0, 0}}, {1}, 0,
         R"([{"type":[{"category_id":"gems","quantity":0,"probability":2}],"level":[0,0,0,0]}])"},
        {"no probabilities", R"({"activationTime": 5})", std::vector<std::vector<std::int32_t>>{}, {}, 5, "[]"},
        {"probabilities not an array", R"({"probabilities": {"type": []}})", std::nullopt, {}, 0, "[]"},
        {"probabilities null, read as missing", R"({"probabilities": null})",
         std::vector<std::vector<std::int32_t>>{}, {}, 0, "[]"},
        {"entry without category", R"({"probabilities": [{"type": [{"quantity": 2, "probability": 7}]}]})",
         std::vector<std::vector<std::int32_t>>{{0, 0, 0, 0}}, {1}, 0,
         R"([{"type":[{"quantity":2,"probability":7}],"level":[0,0,0,0]}])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto chest = Read(c.json);
        // Presence is compared before the sizes so that the list is dereferenced only when there
        // is one. A failed ASSERT leaves the whole test, so later rows are not run.
        ASSERT_EQ(chest->ChestElements.has_value(), c.levels.has_value());
        if (c.levels) {
            ASSERT_EQ(chest->ChestElements->size(), c.levels->size());
            for (std::size_t i = 0; i < c.levels->size(); ++i) {
                EXPECT_EQ((*chest->ChestElements)[i]->LevelProbabilities, (*c.levels)[i]);
                EXPECT_EQ((*chest->ChestElements)[i]->Items.size(), c.entries[i]);
            }
        }
        EXPECT_EQ(chest->ActivationTime, c.activationTime);
        const auto json = chest->ToJSON();
        // The key is expected even for a chest with no list of draws, so Get has to find it in
        // every row.
        EXPECT_EQ(json->Get("probabilities")->ToString(), c.written);
        EXPECT_EQ(json->Get("activationTime")->AsInt(), c.activationTime);
    }
}

// The first draw has five weights and the second only three, so a copy has to carry both the
// unpadded and the padded form.
constexpr const char* kChest = R"({"category_id": "chests", "product_id": "gold_chest", "name": "Gold chest",
  "level": 1, "custom": {"colour": "gold"}, "activationTime": 3600000, "probabilities": [
    {"type": [{"category_id": "gems", "quantity": 3, "probability": 70},
              {"category_id": "rings", "quantity": 1, "probability": 30}], "level": [50, 30, 15, 4, 1]},
    {"type": [{"category_id": "hats", "quantity": 2, "probability": 1}], "level": [0, 0, 1]}]})";

// Both ways of copying are held to the same checks: writing and reading again by hand, and Clone.
TEST(ChestProductTest, ACopyReproducesEveryFieldAndSharesNothing) {
    const auto source = Read(kChest);
    // Written, then read again into the derived type.
    const auto reread = std::make_shared<ChestProduct>();
    reread->Init(source->ToJSON(), source->Category.lock());
    // Clone hands back a more general type, so the cast also proves that the chest type survives.
    // It lets both copies share one loop as well.
    const auto clone = std::dynamic_pointer_cast<ChestProduct>(source->Clone());
    ASSERT_NE(clone, nullptr);
    for (const auto& copy : {reread, clone}) {
        // Equal texts alone would miss a field that the writer leaves out, so the fields are also
        // compared one by one below.
        EXPECT_EQ(copy->ToJSON()->ToString(), source->ToJSON()->ToString());
        EXPECT_EQ(copy->ActivationTime, 3600000);
        EXPECT_EQ(copy->Name, "Gold chest");
        EXPECT_EQ(copy->Category.lock(), source->Category.lock());
        ASSERT_TRUE(copy->ChestElements.has_value());
        ASSERT_EQ(copy->ChestElements->size(), 2u);
        const auto& first = *(*copy->ChestElements)[0];
        EXPECT_EQ(first.LevelProbabilities, (std::vector<std::int32_t>{50, 30, 15, 4, 1}));
        ASSERT_EQ(first.Items.size(), 2u);
        EXPECT_EQ(first.Items[1]->CategoryId, "rings");
        EXPECT_EQ(first.Items[1]->Quantity, 1);
        EXPECT_EQ(first.Items[1]->ItemProbability, 30);
        // The three weights 0, 0, 1 were padded with a fourth zero on the first read, and the
        // copies keep that form.
        EXPECT_EQ((*copy->ChestElements)[1]->LevelProbabilities, (std::vector<std::int32_t>{0, 0, 1, 0}));
        // These compare pointers: each copy must own its draws and entries, so a change to one
        // chest cannot reach the other.
        EXPECT_NE((*copy->ChestElements)[0], (*source->ChestElements)[0]);
        EXPECT_NE(first.Items[0], (*source->ChestElements)[0]->Items[0]);
    }
    // The clone went through the text: its custom data is an object of its own.
    clone->CustomData->Add("colour", std::string("red"));
    // The clone was changed to "red" just above, and the source must still answer "gold".
    EXPECT_EQ(source->CustomData->Get("colour")->Value(), "gold");
}

// Init on a filled chest starts the list afresh. Two draws become one, not three, and the new
// weight 1 is padded to 1, 0, 0, 0.
TEST(ChestProductTest, ReadingAgainReplacesTheDraws) {
    const auto chest = Read(kChest);
    chest->Init(Object(R"({"probabilities": [{"level": [1]}]})"), Chests());
    ASSERT_EQ(chest->ChestElements->size(), 1u);
    EXPECT_EQ((*chest->ChestElements)[0]->LevelProbabilities, (std::vector<std::int32_t>{1, 0, 0, 0}));
}

// The category id decides the type, not the keys of the product: iron has no chest keys and is
// still a chest, while ruby has an activation time and is not.
TEST(ChestProductTest, TheCategoryReaderMakesEveryProductOfChestsAChest) {
    const auto category = ShopCategory::Create(Object(R"({"category_id": "chests", "products": [
        {"product_id": "wood", "category_id": "chests", "activationTime": 1000, "probabilities": [{"level": [1]}]},
        {"product_id": "iron", "category_id": "chests"}]})"));
    const auto gems = ShopCategory::Create(Object(R"({"category_id": "gems", "products": [
        {"product_id": "ruby", "category_id": "gems", "activationTime": 1000}]})"));
    const auto wood = std::dynamic_pointer_cast<ChestProduct>(*category->Products.Find("wood"));
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(wood->ActivationTime, 1000);
    EXPECT_EQ(wood->ChestElements->size(), 1u);
    // The local variable keeps the category alive, so the weak reference from the product can
    // still be locked and compared.
    EXPECT_EQ(wood->Category.lock(), category);
    EXPECT_NE(std::dynamic_pointer_cast<ChestProduct>(*category->Products.Find("iron")), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<ChestProduct>(*gems->Products.Find("ruby")), nullptr);
    // The category writes its chests with their draws.
    EXPECT_NE(category->ToJSON()->ToString().find(R"("activationTime":1000)"), std::string::npos);
}

} // namespace
