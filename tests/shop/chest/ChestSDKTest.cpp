/*
 * Fetches chests through ChestSDK on top of a cached catalogue and checks their order, their
 * identity and what happens when the category is absent. Cache sets the starting state, a reply is
 * queued where a request is expected, and Run then drives the promise until its outcome can be
 * read. The flag passed to Cache has to match the one given to the SDK call, because each flag
 * selects its own catalogue.
 */
#include "shop/chest/ChestSDK.h"
#include "tests/shop/sdk/CatalogueFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ShopTests::CatalogueFixture;
using ShopTests::kCompleteCatalogue;
using TestSupport::ErrorMessage;
using Vorbex::Services::MetaGame::Chest::ChestProduct;
using Vorbex::Services::MetaGame::Chest::ChestSDK;

class ChestSDKTest : public CatalogueFixture {};

// Stored in another order than the catalogue's: EPIC before SILVER, then by order.
constexpr const char* kChestCatalogue = R"({
  "chests": {"category_id": "chests", "products": [
    {"product_id": "small", "category_id": "chests", "level": 0, "order": 2, "activationTime": 1000},
    {"product_id": "big", "category_id": "chests", "level": 2, "order": 9, "activationTime": 9000,
     "probabilities": [{"type": [{"category_id": "gems", "quantity": 1, "probability": 1}], "level": [1]}]},
    {"product_id": "mid", "category_id": "chests", "level": 0, "order": 1, "activationTime": 5000}]}
})";

// Big comes first by its level although its order is 9; mid and small share level 0 and follow by
// order, 1 before 2.
TEST_F(ChestSDKTest, ListsTheChestsInTheCataloguesOrderAndFindsOne) {
    Cache(false, kChestCatalogue);
    auto chests = ChestSDK::GetChests(false);
    Run(chests);
    ASSERT_TRUE(chests.IsResolved()) << ErrorMessage(chests);
    std::vector<std::string> ids;
    for (const auto& chest : chests.Value()) ids.push_back(chest->ProductId.value_or(""));
    EXPECT_THAT(ids, ElementsAre("big", "mid", "small"));
    EXPECT_EQ(chests.Value()[0]->ChestElements->size(), 1u);

    auto big = ChestSDK::GetChest("big", false);
    Run(big);
    ASSERT_TRUE(big.IsResolved()) << ErrorMessage(big);
    // Compares pointers: the single lookup returns the very object from the list, not a copy.
    EXPECT_EQ(big.Value(), chests.Value()[0]);
    EXPECT_EQ(big.Value()->ActivationTime, 9000);
    // The cached catalogue answers both calls, so nothing may have been sent.
    EXPECT_TRUE(transport.Sent().empty());
}

TEST_F(ChestSDKTest, ACategoryThatComesBackAsNothingGivesNoChestsAndARefusalPassesThrough) {
    Cache(true, kCompleteCatalogue);
    // The reply has to be queued before the call that triggers the request. An empty object stands
    // for a category that was not found, and the SDK turns it into an empty list, not an error.
    transport.Reply(Reply("{}"));
    auto none = ChestSDK::GetChests(true);
    Run(none);
    ASSERT_TRUE(none.IsResolved()) << ErrorMessage(none);
    EXPECT_TRUE(none.Value().empty());
    // Checked with ASSERT because the next line reads the first request.
    ASSERT_EQ(transport.Sent().size(), 1u);
    EXPECT_EQ(transport.Sent()[0].Field("category_id"), "chests");

    // The player's catalogue lacks the category, and the player's category request is refused before sending.
    Cache(false, kCompleteCatalogue);
    auto refused = ChestSDK::GetChests(false);
    Run(refused);
    ASSERT_TRUE(refused.IsRejected());
    EXPECT_EQ(ErrorMessage(refused), "OFFLINE SELECTED");
}

} // namespace
