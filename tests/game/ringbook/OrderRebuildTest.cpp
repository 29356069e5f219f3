/*
 * Checks which ring-book entries are offered as orders and how one is picked from them. The
 * fixture puts a regular and a VIP page into the book; a test then saves a player level, may set
 * unlock bits, and calls UpdateAvailableOrders, which fills one list of regular orders and one of
 * VIP orders. PickRandomOrder draws from the list of the wanted kind and invents an order when
 * that list is empty. New unlock bits are followed by another rebuild before the next pick.
 */
#include "game/ringbook/RingOrderManager.h"
#include "game/ringbook/RingPageData.h"

#include "tests/game/ringbook/OrderFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace GameTests {
namespace {

using Tirvane::RingGenerator;
using Tirvane::RockGenerator;
using Tirvane::Ringbook::RingData;
using Tirvane::Ringbook::RingOrderManager;
using Tirvane::Ringbook::RingPageData;

// Entries as (page, index) pairs.
using Entries = std::vector<std::pair<std::string, std::int32_t>>;

RingData Entry(std::int32_t rock, std::int32_t cut, std::int32_t shape, std::int32_t metal) {
    RingData entry;
    entry._rockMaterialIndex = rock;
    entry._gemTypeIndex = cut;
    entry._ringShape = shape;
    entry._ringMaterial = metal;
    return entry;
}

// A regular page whose entries need, in turn: nothing, gem cut 2 (level 2), necklace shape 4 (level 5), metal 1
// (level 2); a VIP page whose entries need nothing, then cut 3 and necklace shape 5 (level 7).
class OrderRebuildTest : public OrderFixture {
protected:
    void SetUp() override {
        // The base fixture makes the book, so the pages can be attached only after its SetUp.
        OrderFixture::SetUp();
        regular = Page("Regular", false, {Entry(0, 0, 0, 0), Entry(1, 2, 1, 0), Entry(2, 0, 4, 0), Entry(3, 1, 0, 1)});
        vip = Page("Vip", true, {Entry(7, 0, 1, 0), Entry(8, 3, 5, 0)});
        book->_ringPageDatas = {regular, vip};
    }

    static std::shared_ptr<RingPageData> Page(const std::string& name, bool isVip, std::vector<RingData> entries) {
        auto page = std::make_shared<RingPageData>();
        page->_pageName = name;
        page->_isVip = isVip;
        page->_ringDatas = std::move(entries);
        return page;
    }

    // Which book entries each list names, checking that each record copies its entry.
    Entries Offered(const std::vector<std::shared_ptr<RingOrderManager::AvailableRingInfo>>& list) const {
        Entries entries;
        for (const auto& order : list) {
            const auto& page = order->pageName == "Vip" ? vip : regular;
            // The rocks differ within a page (0 to 3, and 7 and 8), so at most one entry matches.
            // A record that matches none stays at -1 and cannot equal an expected pair.
            std::int32_t found = -1;
            for (std::size_t j = 0; j < page->_ringDatas.size(); ++j) {
                const auto& entry = page->_ringDatas[j];
                if (entry._rockMaterial() == order->rockMaterial && entry._gemType() == order->gemType &&
                    entry._ringShape == order->ringShape && entry._ringMaterial == order->ringMaterial)
                    found = static_cast<std::int32_t>(j);
            }
            EXPECT_EQ(order->jewelType, RingGenerator::GetJewelTypeByShapeIndex(order->ringShape));
            entries.emplace_back(order->pageName, found);
        }
        return entries;
    }

    std::shared_ptr<RingPageData> regular;
    std::shared_ptr<RingPageData> vip;
};

TEST_F(OrderRebuildTest, RebuildTakesTheMakeableEntriesNotUnlocked) {
    struct Case {
        const char* name;
        std::int32_t level;
        // Bit j stands for entry j: 0b1001 marks entries 0 and 3 as unlocked, which leaves 1 and 2
        // to be offered.
        std::int32_t regularUnlocks;
        std::int32_t vipUnlocks;
        bool justUnlockNecklace;
        Entries regularOffered;
        Entries vipOffered;
    };
    // Level 12 lies above the highest milestone, 11, so nothing is held back there. At level 2,
    // cut 2 and metal 1 are open but necklace shape 4 waits for level 5, so entry 2 is left out.
    const std::vector<Case> cases{
        {"start", 0, 0, 0, false, {{"Regular", 0}}, {{"Vip", 0}}},
        {"cut 2 and metal 1", 2, 0, 0, false, {{"Regular", 0}, {"Regular", 1}, {"Regular", 3}}, {{"Vip", 0}}},
        {"everything", 12, 0, 0, false,
         {{"Regular", 0}, {"Regular", 1}, {"Regular", 2}, {"Regular", 3}}, {{"Vip", 0}, {"Vip", 1}}},
        {"unlock bits", 12, 0b1001, 0b01, false, {{"Regular", 1}, {"Regular", 2}}, {{"Vip", 1}}},
        {"all unlocked", 12, 0b1111, 0b11, false, {}, {}},
        {"necklaces only", 12, 0, 0, true, {{"Regular", 2}}, {{"Vip", 1}}},
        {"necklaces only, one unlocked", 12, 0b0100, 0, true, {}, {{"Vip", 1}}},
        {"no necklace makeable", 3, 0, 0, true, {}, {}},
    };
    for (const auto& c : cases) {
        Save(0, 0, c.level);
        regular->SetRingUnlocks(c.regularUnlocks);
        vip->SetRingUnlocks(c.vipUnlocks);
        orders->_justUnlockNecklace = c.justUnlockNecklace;
        orders->UpdateAvailableOrders();
        EXPECT_EQ(Offered(orders->_availableRegularOrders), c.regularOffered) << c.name;
        EXPECT_EQ(Offered(orders->_availableVipOrders), c.vipOffered) << c.name;
        // The rebuild clears the flag even when it has found no necklace to offer.
        EXPECT_FALSE(orders->_justUnlockNecklace) << c.name;
    }
}

TEST_F(OrderRebuildTest, NecklacePreferenceLastsOneRebuild) {
    // At level 3 shapes 0 to 3 are open, with milestones 0, 0, 1 and 3, while the first necklace
    // shape needs level 5.
    Save(0, 0, 3);
    orders->JustUnlockNecklace();
    orders->UpdateAvailableOrders();
    EXPECT_TRUE(orders->_availableRegularOrders.empty());
    // No necklace entry is makeable: the pick invents an order of any unlocked shape.
    std::set<std::int32_t> shapes;
    // Seeding before each pick makes the run repeatable; the 60 picks together have to turn up all
    // four open shapes.
    for (int seed = 0; seed < 60; ++seed) {
        Engine::Random::InitState(seed);
        orders->PickRandomOrder(false);
        EXPECT_FALSE(orders->IsBookOrder);
        EXPECT_LE(orders->CurrentOrder->ringShape, 3);
        shapes.insert(orders->CurrentOrder->ringShape);
    }
    EXPECT_EQ(shapes, (std::set<std::int32_t>{0, 1, 2, 3}));

    // The first rebuild used up the flag, so this one offers rings again. Entry 2 is still missing
    // because its necklace shape is not open yet.
    orders->UpdateAvailableOrders();
    EXPECT_EQ(Offered(orders->_availableRegularOrders), (Entries{{"Regular", 0}, {"Regular", 1}, {"Regular", 3}}));
}

TEST_F(OrderRebuildTest, BookPicksDrawUniformlyFromTheirKindsList) {
    Save(0, 0, 12);
    orders->UpdateAvailableOrders();
    for (const bool isVip : {false, true}) {
        std::map<std::int32_t, int> picked;
        for (int i = 0; i < 800; ++i) {
            orders->PickRandomOrder(isVip);
            ASSERT_TRUE(orders->IsBookOrder);
            const auto offered = Offered({orders->CurrentOrder});
            EXPECT_EQ(offered[0].first, isVip ? "Vip" : "Regular");
            ++picked[offered[0].second];
        }
        const auto count = isVip ? 2u : 4u;
        // The map holds only entries that were drawn, so its size is checked first; one that never
        // came up would otherwise go unnoticed.
        ASSERT_EQ(picked.size(), count);
        // Of 800 picks, four entries expect 200 each and two expect 400. The margin of 80 is more
        // than five standard deviations of an even draw (about 12 and 14), so chance alone hardly
        // fails it.
        for (const auto& [entry, times] : picked) EXPECT_NEAR(times, 800 / static_cast<int>(count), 80) << entry;
    }
    // The list is emptied of VIP entries: a VIP pick invents a VIP order, the regular list still serves.
    vip->SetRingUnlocks(0b11);
    orders->UpdateAvailableOrders();
    orders->PickRandomOrder(true);
    EXPECT_FALSE(orders->IsBookOrder);
    // An invented VIP order is known by its rock, at VIP_INDEX or above, and has no page name
    // because it comes from no entry.
    EXPECT_GE(static_cast<std::int32_t>(orders->CurrentOrder->rockMaterial), RockGenerator::VIP_INDEX);
    EXPECT_TRUE(orders->CurrentOrder->pageName.empty());
    orders->PickRandomOrder(false);
    EXPECT_TRUE(orders->IsBookOrder);
}

} // namespace
} // namespace GameTests
