/*
 * Drives a RingOrderManager, supplied as orders by OrderFixture, through its life: Init clears the
 * panel, PickRandomOrder chooses an order, and the phase checks compare a value with CurrentOrder
 * and leave a mark. Expectations read what the player would see: mark strings, sprites, animator
 * flags and the selections in the cut, shape and metal lists. Picks come from two sources, the
 * lists of available book orders or a random invention among unlocked options, and both are
 * covered. Random picks are checked by reseeding the engine's generator and replaying the same
 * draws in the test.
 */
#include "game/ringbook/RingOrderManager.h"

#include "tests/game/ringbook/OrderFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace GameTests {
namespace {

using Tirvane::RingGenerator;
using Tirvane::RockGenerator;
using Tirvane::Ringbook::RingOrderManager;

class RingOrderManagerTest : public OrderFixture {};

// One row per crafting phase, so that the same loop can run the five checks before and after a
// pick. The callable hides their different argument types behind a single match flag.
struct PhaseCheck {
    const char* name;
    // Calls the check with the current order's value (match) or another one.
    std::function<bool(RingOrderManager&, bool match)> check;
    // One character a phase in the order rock, cut, polish, metal, shape: v for passed, x for
    // failed, - for no mark. A failed cut alone therefore reads "-x---".
    const char* marksOnMatch;
    const char* marksOnMismatch;
};

const std::vector<PhaseCheck>& PhaseChecks() {
    // Built once on first use; the returned reference stays valid because the vector has static
    // lifetime.
    static const std::vector<PhaseCheck> checks{
        {"rock",
         [](RingOrderManager& m, bool match) {
             // Before the first pick CurrentOrder is null, so a fixed value takes its place
             // instead of a dereference. The check must then fail whatever it is given.
             const auto own = static_cast<std::int32_t>(m.CurrentOrder ? m.CurrentOrder->rockMaterial
                                                                       : RockGenerator::RockMaterial::AMETHYST);
             // own + 1 differs from own for any order, so a mismatch can be made without knowing
             // what the random pick chose.
             return m.CheckRockMaterial(static_cast<RockGenerator::RockMaterial>(match ? own : own + 1));
         },
         "v----", "x----"},
        {"cut",
         [](RingOrderManager& m, bool match) {
             const auto own = static_cast<std::int32_t>(m.CurrentOrder ? m.CurrentOrder->gemType
                                                                       : RockGenerator::GemType::CUSHION);
             return m.CheckGemType(static_cast<RockGenerator::GemType>(match ? own : own + 1));
         },
         "-v---", "-x---"},
        {"polish", [](RingOrderManager& m, bool) { return m.ValidateSharpeningPhase(); }, "--v--", "--v--"},
        {"metal",
         [](RingOrderManager& m, bool match) {
             const auto own = m.CurrentOrder ? m.CurrentOrder->ringMaterial : 0;
             return m.CheckRingMaterial(match ? own : own + 1);
         },
         "---v-", "---x-"},
        {"shape",
         [](RingOrderManager& m, bool match) {
             const auto own = m.CurrentOrder ? m.CurrentOrder->ringShape : 0;
             return m.CheckRingShape(match ? own : own + 1);
         },
         "----v", "----x"},
    };
    return checks;
}

// With no CurrentOrder the checks return false and leave the marks untouched, rather than showing
// a failure. The final check and Show must stay without effect on the animator too.
TEST_F(RingOrderManagerTest, ChecksBeforeTheFirstPickFailAndShowNoMark) {
    orders->Init();
    for (const auto& phase : PhaseChecks())
        for (const bool match : {true, false}) {
            EXPECT_FALSE(phase.check(*orders, match)) << phase.name;
            EXPECT_EQ(Marks(), "-----") << phase.name;
        }
    orders->CheckFinalRing();
    EXPECT_FALSE(orders->_mainAnimator->IsTriggerSet("SpecialOrderValidation"));
    orders->Show();
    EXPECT_FALSE(orders->_mainAnimator->GetBool("show"));
}

TEST_F(RingOrderManagerTest, ChecksAfterAPickCompareWithTheOrderAndMarkThePhase) {
    // The third argument is the player's level, which decides the options an invented order may
    // use.
    Save(0, 0, 12);
    orders->UpdateAvailableOrders();
    orders->PickRandomOrder(false);
    ASSERT_TRUE(orders->OrderAvailable);
    for (const auto& phase : PhaseChecks()) {
        // Init wipes the mark of the previous check but keeps the picked order; otherwise the
        // matching check on the next line would fail.
        orders->Init();
        EXPECT_TRUE(phase.check(*orders, true)) << phase.name;
        EXPECT_EQ(Marks(), phase.marksOnMatch) << phase.name;
        orders->Init();
        // The expected result is false for four phases and true for polish, which passes once an
        // order exists.
        EXPECT_EQ(phase.check(*orders, false), std::string(phase.name) == "polish") << phase.name;
        EXPECT_EQ(Marks(), phase.marksOnMismatch) << phase.name;
    }
    orders->CheckFinalRing();
    EXPECT_TRUE(orders->_mainAnimator->IsTriggerSet("SpecialOrderValidation"));
}

TEST_F(RingOrderManagerTest, InitHidesThePanelAndShowFollowsThePick) {
    // Marks and a cut selection are switched on first, so that the empty state after Init proves a
    // reset and not just an untouched panel.
    for (const auto& mark : orders->_validatedComponents) mark->SetActive(true);
    cuts->ShowSelectionOrder(3);
    orders->Init();
    EXPECT_EQ(Marks(), "-----");
    EXPECT_EQ(Marked(cuts), -1);
    const auto& calls = orders->_mainAnimator->Calls();
    // Stops the test here if nothing was recorded, since front() on an empty list is undefined.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().kind, Engine::AnimatorCall::Kind::Play);
    EXPECT_EQ(calls.front().name, "Hide");
    EXPECT_FALSE(orders->_mainAnimator->GetBool("show"));

    // The same Show call left the flag false before a pick in the first test; a pick is what lets
    // the panel appear.
    orders->PickRandomOrder(false);
    orders->Show();
    EXPECT_TRUE(orders->_mainAnimator->GetBool("show"));
    orders->SelectNextPhase();
    EXPECT_TRUE(orders->_mainAnimator->IsTriggerSet("next"));
}

// An invented order draws its shape, rock material, gem cut and metal in that order, each uniformly among what is
// unlocked, so a seeded run repeats.
TEST_F(RingOrderManagerTest, InventedOrdersDrawInTheirOrderAmongTheUnlocked) {
    struct Case {
        bool vip;
        std::int32_t level;
        // A half-open range of rock materials: regular orders use 0 to 6 and VIP orders 7 to 12,
        // whatever the level.
        std::int32_t firstMaterial;
        std::int32_t endMaterial;
    };
    for (const auto& c : {Case{false, 0, 0, 7}, Case{false, 12, 0, 7}, Case{true, 3, 7, 13}, Case{true, 12, 7, 13}}) {
        Save(0, 0, c.level);
        orders->UpdateAvailableOrders();
        // Collects the indices whose required level is reached. With levels {0, 3, 6} and a player
        // at level 3 it would give {0, 1}.
        const auto unlocked = [&](const std::int32_t* levels, int count) {
            std::vector<std::int32_t> options;
            for (int i = 0; i < count; ++i)
                if (levels[i] <= c.level) options.push_back(i);
            return options;
        };
        const auto shapes = unlocked(kShapeLevels, 8);
        const auto gems = unlocked(kGemLevels, 7);
        const auto metals = unlocked(kMetalLevels, 4);
        for (int seed = 0; seed < 40; ++seed) {
            // The expected values are drawn first from this seed, then the same seed is set again
            // before the pick. Both sides consume the same sequence, so one draw more, fewer or in
            // another place makes them differ.
            Engine::Random::InitState(seed);
            const auto draw = [](const std::vector<std::int32_t>& options) {
                // Range excludes its upper bound for integers, so passing the size keeps the index
                // inside the options.
                return options[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<std::int32_t>(options.size())))];
            };
            const auto shape = draw(shapes);
            const auto material = Engine::Random::Range(c.firstMaterial, c.endMaterial);
            const auto gem = draw(gems);
            const auto metal = draw(metals);

            Engine::Random::InitState(seed);
            orders->PickRandomOrder(c.vip);
            const auto& order = *orders->CurrentOrder;
            // An invented order belongs to no book page, hence the empty page name.
            EXPECT_FALSE(orders->IsBookOrder);
            EXPECT_TRUE(order.pageName.empty());
            EXPECT_EQ(order.ringShape, shape);
            EXPECT_EQ(static_cast<std::int32_t>(order.rockMaterial), material);
            EXPECT_EQ(static_cast<std::int32_t>(order.gemType), gem);
            EXPECT_EQ(order.ringMaterial, metal);
            EXPECT_EQ(order.jewelType, RingGenerator::GetJewelTypeByShapeIndex(shape));
            EXPECT_GE(static_cast<std::int32_t>(order.rockMaterial), c.firstMaterial);
            EXPECT_LT(static_cast<std::int32_t>(order.rockMaterial), c.endMaterial);
        }
    }
}

// Covers a pick from the book lists. Each list holds a single order, so the random choice has one
// possible outcome and no seed is needed.
TEST_F(RingOrderManagerTest, ShowsTheOrderOnThePanelAndTellsTheMoulding) {
    for (const bool vip : {true, false}) {
        auto order = std::make_shared<RingOrderManager::AvailableRingInfo>();
        order->rockMaterial = RockGenerator::RockMaterial::RUBY;
        order->gemType = RockGenerator::GemType::OVAL;
        // Shape 5 is a necklace and shape 2 a ring, so the two passes cover both jewel types.
        order->ringShape = vip ? 5 : 2;
        order->ringMaterial = 3;
        order->jewelType = RingGenerator::GetJewelTypeByShapeIndex(order->ringShape);
        (vip ? orders->_availableVipOrders : orders->_availableRegularOrders) = {order};
        orders->PickRandomOrder(vip);
        // Compares pointers: the pick hands out the listed order itself.
        EXPECT_EQ(orders->CurrentOrder, order);
        EXPECT_TRUE(orders->IsBookOrder);

        EXPECT_EQ(orders->_vipBgSceneObject->ActiveSelf(), vip);
        EXPECT_EQ(orders->_regularBgSceneObject->ActiveSelf(), !vip);
        EXPECT_EQ(orders->_jewelTypeHolders[0]->ActiveSelf(), !vip);
        EXPECT_EQ(orders->_jewelTypeHolders[1]->ActiveSelf(), vip);
        EXPECT_EQ(molding->told.back(), vip ? RingGenerator::JewelType::NECKLACE : RingGenerator::JewelType::RING);
        // Sprite names carry the indices used for the lookup: OVAL is cut 4 and RUBY is rock 5.
        EXPECT_EQ(orders->_finalRingRocks[0]->GetSprite()->Name(), "cut 4 rock 5");
        EXPECT_EQ(orders->_sharpenedRockImg->GetSprite()->Name(), "cut 4 rock 5");
        EXPECT_EQ(orders->_finalRingRings[0]->GetSprite()->Name(), "jewel " + std::to_string(order->ringShape) + " metal 3");
        EXPECT_EQ(orders->_ringMaterial->GetSprite()->Name(), "metal 3");
        EXPECT_EQ(orders->_ringShape->GetSprite()->Name(), "shape " + std::to_string(order->ringShape) + " metal 3");
        EXPECT_EQ(orders->_toFindRockImg->GetSprite()->Name(), "raw 5");
        EXPECT_EQ(orders->_rawRockImg->GetSprite()->Name(), "raw 5");
        EXPECT_EQ(orders->_toCutRockPatternImg->GetSprite()->Name(), "pattern 4");
        // The shape choices are all drawn in the order's metal, including shapes the order does
        // not ask for.
        for (int shape = 0; shape < 8; ++shape)
            EXPECT_EQ(orders->_uiChoiceImgs[static_cast<std::size_t>(shape)]->GetSprite()->Name(),
                      "shape " + std::to_string(shape) + " metal 3");
        EXPECT_EQ(Marked(cuts), 4);
        EXPECT_EQ(Marked(shapeList), order->ringShape);
        EXPECT_EQ(Marked(metalList), 3);
    }
    // Two picks, two messages: the moulding is told once per pick.
    EXPECT_EQ(molding->told.size(), 2u);
}

} // namespace
} // namespace GameTests
