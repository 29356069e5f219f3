/*
 * Checks the lookup tables behind the order panel and the ring book, the text of an order, and the
 * data the game ships with. One test puts small tables into the resource store and reads them back
 * by rock, cut, shape and metal; another points the settings at the real assets and compares table
 * sizes with the number of options. The assets go in before the components are created, since the
 * tests never tell a component to load them.
 */
#include "game/ringbook/RingOrderManager.h"
#include "game/ringbook/RingbookManager.h"

#include "engine/settings/Settings.h"
#include "game/ui/UiManager.h"
#include "game/upgrades/UpgradeData.h"
#include "game/wallet/PlayerWallet.h"
#include "tests/game/wallet/WorkshopFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace GameTests {
namespace {

using Tirvane::RockGenerator;
using Tirvane::Ringbook::RingbookManager;
using Tirvane::Ringbook::RingOrderManager;
using Tirvane::Upgrades::UpgradeData;

class OrderTablesTest : public WorkshopFixture {};

TEST_F(OrderTablesTest, OrderText) {
    RingOrderManager::AvailableRingInfo order;
    // -1 stands for no shape, as 0 is a valid one.
    EXPECT_EQ(order.ringShape, -1);
    EXPECT_TRUE(order.pageName.empty());
    order.rockMaterial = RockGenerator::RockMaterial::RUBY;
    order.gemType = RockGenerator::GemType::OVAL;
    order.ringShape = 2;
    order.ringMaterial = 1;
    // Rock and cut are written by name, shape and metal as numbers.
    EXPECT_EQ(order.ToString(), "RUBY OVAL 2 1");
    order.rockMaterial = RockGenerator::RockMaterial::VIP_06;
    // 9 lies outside the seven cuts and has no name, so the number itself is printed.
    order.gemType = static_cast<RockGenerator::GemType>(9);
    EXPECT_EQ(order.ToString(), "VIP_06 9 2 1");
}

TEST_F(OrderTablesTest, TablesFromTheirAssets) {
    Engine::Resources::Put(RingOrderManager::kTablesPath, R"({
        "_toFindRockSprites": ["raw 0", "raw 1"], "_toCutRockPatternSprites": ["pattern 0"],
        "_gemShapesSprites": ["cut 0"], "_gemShapeNames": ["Cushion"],
        "_ringColorSprites": ["ingot 0", "ingot 1"], "_ringColorNames": ["Gold", "Silver"],
        "_ringShapeSprites": ["shape 0"], "_ringShapeNames": ["Band"],
        "_ringSprites": [["band gold", "band silver"]]})");
    Engine::Resources::Put(RingbookManager::kSpritesPath,
                           R"({"_gemSprites": [["cushion amethyst", "cushion rose"]], "_ringSprites": [["band gold"]]})");
    auto orders = Engine::GameObject::Create("Orders")->AddComponent<RingOrderManager>();
    auto book = Engine::GameObject::Create("Book")->AddComponent<RingbookManager>();

    EXPECT_EQ(orders->GetRawRockSprite(RockGenerator::RockMaterial::ROSE)->Name(), "raw 1");
    EXPECT_EQ(orders->GetShapePatternSrite(RockGenerator::GemType::CUSHION)->Name(), "pattern 0");
    EXPECT_EQ(orders->GetGemShapeSprite(RockGenerator::GemType::CUSHION)->Name(), "cut 0");
    EXPECT_EQ(orders->GetGemShapeName(RockGenerator::GemType::CUSHION), "Cushion");
    EXPECT_EQ(orders->GetRingMaterialSprite(1)->Name(), "ingot 1");
    EXPECT_EQ(orders->GetRingMaterialName(1), "Silver");
    EXPECT_EQ(orders->GetRingShapeSprite(0)->Name(), "shape 0");
    EXPECT_EQ(orders->GetRingShapeName(0), "Band");
    // With two arguments the sprite comes from the jewel table, shape first and metal second; with
    // one it comes from the plain shape table.
    EXPECT_EQ(orders->GetRingShapeSprite(0, 1)->Name(), "band silver");
    // The cut picks the row and the rock the column, here row 0 and column 1.
    EXPECT_EQ(book->GetGemSprite(RockGenerator::GemType::CUSHION, RockGenerator::RockMaterial::ROSE)->Name(),
              "cushion rose");
    EXPECT_EQ(book->GetRingSprite(0, 0)->Name(), "band gold");
    // Outside the designer's tables: an error, not a stray read.
    EXPECT_THROW(orders->GetRingShapeSprite(1, 0), std::out_of_range);
    // Row 0 exists but holds a single sprite, so this covers the column where the line above
    // covers the row.
    EXPECT_THROW(book->GetRingSprite(0, 4), std::out_of_range);
}

TEST_F(OrderTablesTest, NecklaceFlag) {
    auto orders = Engine::GameObject::Create("Orders")->AddComponent<RingOrderManager>();
    EXPECT_FALSE(orders->_justUnlockNecklace);
    // The call has to work on a bare component: no wallet or book is attached here.
    orders->JustUnlockNecklace();
    EXPECT_TRUE(orders->_justUnlockNecklace);
}

// The shipped designer data: one entry per number an order can name, and a milestone per option.
TEST_F(OrderTablesTest, ShippedDesignerDataCoversEveryNumber) {
    // Has to come before the loads below, as it tells them where the shipped files are.
    Engine::Settings::Set("assets-path", std::string(JEWEL_SOURCE_DIR) + "/assets");
    const auto cuts = UpgradeData::Load(UpgradeData::kGemCutsPath);
    const auto shapes = UpgradeData::Load(UpgradeData::kShapesPath);
    const auto metals = UpgradeData::Load(UpgradeData::kMetalsPath);
    // Asserted because the lines below dereference all three.
    ASSERT_TRUE(cuts && shapes && metals);
    EXPECT_EQ(cuts->levelMilestones.size(), 7u);
    EXPECT_EQ(shapes->levelMilestones.size(), 8u);
    EXPECT_EQ(metals->levelMilestones.size(), 4u);

    auto orders = Engine::GameObject::Create("Orders")->AddComponent<RingOrderManager>();
    auto book = Engine::GameObject::Create("Book")->AddComponent<RingbookManager>();
    auto wallet = Engine::GameObject::Create("Wallet")->AddComponent<Tirvane::PlayerWallet>();
    EXPECT_GT(wallet->_duration, 0.0f);
    EXPECT_GT(Engine::GameObject::Create("Ui")->AddComponent<Tirvane::Ui::UiManager>()->_timeToShowTuto, 0.0f);
    // The sizes stand for 13 rocks, 7 cuts, 4 metals and 8 shapes. They must grow together with
    // the milestone lists above, or an option could be ordered that has no picture or name.
    EXPECT_EQ(orders->_toFindRockSprites.size(), 13u);
    EXPECT_EQ(orders->_toCutRockPatternSprites.size(), 7u);
    EXPECT_EQ(orders->_gemShapesSprites.size(), 7u);
    EXPECT_EQ(orders->_gemShapeNames.size(), 7u);
    EXPECT_EQ(orders->_ringColorSprites.size(), 4u);
    EXPECT_EQ(orders->_ringColorNames.size(), 4u);
    EXPECT_EQ(orders->_ringShapeSprites.size(), 8u);
    EXPECT_EQ(orders->_ringShapeNames.size(), 8u);
    ASSERT_EQ(orders->_ringSprites.size(), 8u);
    for (const auto& row : orders->_ringSprites) EXPECT_EQ(row.sprites.size(), 4u);
    // The row count is asserted first, because a loop over an empty table would pass without
    // checking anything.
    ASSERT_EQ(book->_gemSprites.size(), 7u);
    for (const auto& row : book->_gemSprites) EXPECT_EQ(row.sprites.size(), 13u);
    ASSERT_EQ(book->_ringSprites.size(), 8u);
    for (const auto& row : book->_ringSprites) EXPECT_EQ(row.sprites.size(), 4u);
    for (const auto& sprite : orders->_toFindRockSprites) EXPECT_NE(sprite, nullptr);

    // Each level past the start announces at most one unlock, so no pop-up hides another.
    for (std::int32_t level = 1; level < 30; ++level) {
        // Counted over the three lists together: a cut and a metal that both open at level 4 would
        // give 2 and fail. Level 0 is left out, as several options may be open from the start.
        int unlocks = 0;
        for (const auto& list : {cuts, shapes, metals})
            for (const auto milestone : list->levelMilestones) unlocks += milestone == level ? 1 : 0;
        EXPECT_LE(unlocks, 1) << level;
    }
}

} // namespace
} // namespace GameTests
