/*
 * Runs the offline chest operations against a small catalogue in which a successful draw can give
 * just one product, so that contents, balances and slots can be checked exactly. A test usually
 * places a chest with Own, calls one static operation of ChestControllerOffline, then reads back
 * the slots, the wallet and the product quantities. The later tests cover openings that fail,
 * overlap or are cut off by a killed process, where chest, payment and grants have to change
 * together or not at all.
 */
#include "backend/application/ApplicationController.h"
#include "engine/math/Random.h"
#include "engine/prefs/Preferences.h"
#include "rewards/chest/ChestController.h"
#include "rewards/chest/ChestControllerOffline.h"
#include "tests/rewards/chest/ChestFixture.h"
#include "tests/shop/controller/ControllerFixture.h"
#include "tests/support/KilledChild.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Vorbex::Services::MetaGame::Chest::ChestController;
using Vorbex::Services::MetaGame::Chest::ChestControllerOffline;
using Vorbex::Services::MetaGame::Chest::OpenChest;
using Vorbex::Services::MetaGame::Chest::UserChestsSlot;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using CURRENCY = Vorbex::Services::MetaGame::Shop::CURRENCY;

// One product per level where the chests below draw: jade (SILVER), ruby (GOLD) and diamond (LEGENDARY) gems, the
// band (GOLD) ring.
constexpr const char* kChestCatalogue = R"({
  "gems": {"category_id": "gems", "multiOwnership": true, "products": [
    {"product_id": "jade", "category_id": "gems", "level": 0},
    {"product_id": "ruby", "category_id": "gems", "level": 1},
    {"product_id": "diamond", "category_id": "gems", "level": 3}]},
  "rings": {"category_id": "rings", "multiOwnership": true, "products": [
    {"product_id": "band", "category_id": "rings", "level": 1}]}
})";

// Fifteen minutes' wait, 100 soft currency, three draws: one jade, two diamonds, one band.
constexpr const char* kThreeDraws = R"({"category_id": "chests", "product_id": "three", "name": "Three",
  "activationTime": 900000, "prices": {"soft_currency": 100}, "probabilities": [
  {"type": [{"category_id": "gems", "quantity": 1, "probability": 1}], "level": [1]},
  {"type": [{"category_id": "gems", "quantity": 2, "probability": 1}], "level": [0, 0, 0, 100]},
  {"type": [{"category_id": "rings", "quantity": 1, "probability": 1}], "level": [0, 5]}]})";

// A chest of one good draw (a jade) followed by `second`.
std::string ChestWithSecondDraw(const std::string& second) {
    // `second` is pasted in as raw JSON, so it has to be one complete draw object; the closing
    // brackets are added here. Because the first draw succeeds, a failing second one shows whether
    // the jade was handed out too early.
    return R"({"category_id": "chests", "product_id": "bad", "name": "Bad", "activationTime": 900000,
      "probabilities": [{"type": [{"category_id": "gems", "quantity": 1, "probability": 1}], "level": [1]}, )" +
           second + "]}";
}

class ChestControllerOfflineTest : public RewardsTests::ChestFixtureOn<ShopTests::ControllerFixture> {
protected:
    using Slot = std::shared_ptr<UserChestsSlot>;

    // Has to stay repeatable within one test, because the failure test calls TearDown and SetUp by
    // hand before each of its cases.
    void SetUp() override {
        ChestFixtureOn::SetUp();
        Vorbex::Services::Nimbrel::ApplicationController::ResetForTests();
        Cache(false, kChestCatalogue);
        // The fixed seed keeps weighted picks the same from run to run. The expected products
        // don't depend on it: each draw that succeeds has one entry, one level with a weight above
        // 0 and one product at that level.
        Engine::Random::InitState(54);
        // The figures in the tests follow from these settings: three slots, one unit of premium
        // currency per 60000 ms of remaining time, and 600000 ms taken off by each acceleration.
        WithChests(R"({"nbSlots": 3, "timePerCurrency": 60000, "acceleration": 600000})");
    }
    void TearDown() override {
        Vorbex::Services::Nimbrel::ApplicationController::ResetForTests();
        ChestFixtureOn::TearDown();
    }

    // A chest of the product put into the player's slots, activated `ago` milliseconds ago (not when negative).
    std::shared_ptr<UserChest> Own(const std::string& product, double ago = -1) {
        // The new chest is the last in the list. The size check means that Own needs empty slots,
        // so a test may call it again only after the earlier chest has left.
        const auto mine = ChestControllerOffline::UnlockClosed(Chest(product), 1);
        EXPECT_EQ(mine->UserChests.size(), 1u);
        auto chest = mine->UserChests.back();
        // An `ago` of 0 still activates the chest, right now; only a negative value leaves it
        // closed. The save comes after this so that the stored record has the activation too.
        if (ago >= 0) chest->SetActivatedAt(kNow - ago);
        mine->Save();
        return chest;
    }
    static bool Owns(const std::shared_ptr<UserChest>& chest) {
        // Compares pointers, not product ids: it asks whether this very object is still in the
        // slots. An equal chest read back from storage would not count.
        const auto& chests = ChestControllerOffline::GetMine()->UserChests;
        return std::find(chests.begin(), chests.end(), chest) != chests.end();
    }
    // The grants of each opening as "product x quantity".
    static std::vector<std::vector<std::string>> Contents(const ChestControllerOffline::OpenChestList& opened) {
        std::vector<std::vector<std::string>> contents;
        for (const auto& chest : opened) {
            // Added before the grants are read, so a chest that gave nothing still appears, as an
            // empty list.
            contents.emplace_back();
            for (const auto& offered : chest->Content)
                contents.back().push_back(offered->ProductId.value_or("?") + " x" + std::to_string(offered->Quantity));
        }
        return contents;
    }
    static std::vector<int> Quantities() {
        // The order is jade, ruby, diamond, band, and the expected lists below rely on it. No
        // chest here draws a ruby, so its count staying 0 shows that no stray level was picked.
        return {Product("gems", "jade")->Quantity, Product("gems", "ruby")->Quantity,
                Product("gems", "diamond")->Quantity, Product("rings", "band")->Quantity};
    }
};

// Each opened chest repeats all three draws, so two chests give 2 jades, 2 x 2 = 4 diamonds and 2
// bands. The stored quantity is checked as well as the one in memory.
TEST_F(ChestControllerOfflineTest, OpeningTwiceGivesTwoChestsOfEveryDrawInOrder) {
    auto opened = ChestControllerOffline::Open(Chest(kThreeDraws), 2);
    ASSERT_TRUE(opened.IsResolved()) << Error(opened);
    const std::vector<std::string> draws = {"jade x1", "diamond x2", "band x1"};
    EXPECT_THAT(Contents(opened.Value()), ElementsAre(draws, draws));
    EXPECT_EQ(opened.Value()[0]->ProductId, "three");
    EXPECT_THAT(Quantities(), ElementsAre(2, 0, 4, 2));
    EXPECT_EQ(StoredQuantity("gems", "diamond"), 4);
}

// In the weights [0, 0, 0, 100] the position is the level and the value its weight, so only level
// 3 may come up. Twenty openings give a level of weight 0 repeated chances to slip through.
TEST_F(ChestControllerOfflineTest, LegendaryWeightsAlwaysAskForLegendaryProducts) {
    auto opened = ChestControllerOffline::Open(Chest(ChestWithSecondDraw(
                                                   R"({"type": [{"category_id": "gems", "quantity": 1,
                                                   "probability": 1}], "level": [0, 0, 0, 100]})")),
                                               20);
    ASSERT_TRUE(opened.IsResolved()) << Error(opened);
    for (const auto& content : Contents(opened.Value())) EXPECT_THAT(content, ElementsAre("jade x1", "diamond x1"));
}

TEST_F(ChestControllerOfflineTest, AClaimOpensAChestWhoseTimeIsOverAndNotAMinuteBefore) {
    // Activated 840000 ms ago with a wait of 900000 ms, so exactly one minute is left. The refusal
    // must not touch the slot, the activation time or the products.
    const auto early = Own(kThreeDraws, 900000 - 60000);
    auto refused = ChestControllerOffline::ClaimOne(early);
    EXPECT_EQ(Error(refused), "Chest, activation time not over");
    EXPECT_TRUE(Owns(early));
    EXPECT_EQ(early->ActivatedAt, kNow - 840000);
    EXPECT_THAT(Quantities(), ElementsAre(0, 0, 0, 0));

    // Exactly the full wait has passed, leaving 0 ms: the limit itself already counts as over.
    early->SetActivatedAt(kNow - 900000);
    auto claimed = ChestControllerOffline::ClaimOne(early);
    ASSERT_TRUE(claimed.IsResolved()) << Error(claimed);
    EXPECT_THAT(Contents(claimed.Value()), ElementsAre(ElementsAre("jade x1", "diamond x2", "band x1")));
    EXPECT_FALSE(Owns(early));
    EXPECT_TRUE(DataCache::GetOne<UserChestsSlot>(std::string(ChestController::CACHE_KEY))->UserChests.empty());
}

// The price is the remaining time divided by 60000 ms. A closed chest has all 900000 ms left and
// costs 15; after 9.5 s, 890500 ms are left, or 14.84 units, which is still charged as 15. With
// one minute left it costs 1, and a wait that has run out by 1 ms costs 0, not a negative amount.
TEST_F(ChestControllerOfflineTest, APremiumOpeningCostsTheFullPriceOrTheRemainingTime) {
    struct Case {
        const char* name;
        double ago; // -1: not activated
        int price;
    };
    for (const Case& c : {Case{"not activated", -1, 15}, Case{"activated 9.5 s ago", 9500, 15},
                          Case{"activated 14 min ago", 840000, 1}, Case{"no time left", 900001, 0}}) {
        SCOPED_TRACE(c.name);
        // Sets the balance afresh in each round, so the payments of earlier cases don't add up.
        StartWith(CURRENCY::PREMIUM, 20);
        const auto chest = Own(kThreeDraws, c.ago);
        auto opened = ChestControllerOffline::OpenWithCurrency(chest);
        ASSERT_TRUE(opened.IsResolved()) << Error(opened);
        EXPECT_EQ(Balance(CURRENCY::PREMIUM), 20 - c.price);
        EXPECT_FALSE(Owns(chest));
    }
}

TEST_F(ChestControllerOfflineTest, AccelerationMovesTheCountdownForwardDownToZero) {
    const auto chest = Own(kThreeDraws, 0);
    // The first step takes 900000 ms down to 300000. The second would give -300000, but the
    // remaining time stops at 0.
    for (const double left : {300000.0, 0.0}) {
        auto accelerated = ChestControllerOffline::AccelerateOne(chest);
        ASSERT_TRUE(accelerated.IsResolved()) << Error(accelerated);
        EXPECT_EQ(accelerated.Value(), chest);
        EXPECT_EQ(chest->GetTimeRemaining(), left);
    }
    const auto stored = DataCache::GetOne<UserChestsSlot>(std::string(ChestController::CACHE_KEY), true);
    // The activation time itself is not clamped: two steps of 600000 ms put it 1200000 ms back,
    // 300000 ms more than the wait. Only the remaining time computed from it stops at 0.
    EXPECT_EQ(stored->UserChests.at(0)->ActivatedAt, kNow - 1200000);
}

TEST_F(ChestControllerOfflineTest, ActivationStartsAndRestartsTheCountdown) {
    // Activated five minutes ago, so 600000 ms would be left. Activating again sets the start to
    // now and brings back the full 900000 ms, so a second activation loses the time already
    // waited.
    const auto chest = Own(kThreeDraws, 300000);
    const auto mine = ChestControllerOffline::ActivateOne(chest);
    EXPECT_EQ(mine, ChestControllerOffline::GetMine());
    EXPECT_EQ(chest->ActivatedAt, kNow);
    EXPECT_EQ(chest->GetTimeRemaining(), 900000);
}

// The price belongs to the purchase, not to each chest: 250 - 100 leaves 150, although three
// chests are opened. Their draws add up to 3 jades, 6 diamonds and 3 bands, and no slot is used.
TEST_F(ChestControllerOfflineTest, BuyingThreePaysOncePriceAndOpensThemOutsideTheSlots) {
    StartWith(CURRENCY::SOFT, 250);
    auto bought = ChestControllerOffline::Buy(Chest(kThreeDraws), CURRENCY::SOFT, 3);
    ASSERT_TRUE(bought.IsResolved()) << Error(bought);
    EXPECT_EQ(bought.Value().size(), 3u);
    EXPECT_EQ(Balance(CURRENCY::SOFT), 150);
    EXPECT_TRUE(ChestControllerOffline::GetMine()->UserChests.empty());
    EXPECT_THAT(Quantities(), ElementsAre(3, 0, 6, 3));
}

TEST_F(ChestControllerOfflineTest, ClosedChestsFillTheFreeSlotsOnly) {
    EnableInfoLines(LogSource::Shop);
    Own(kThreeDraws);
    // One of the three slots is taken, so two of the five chests fit and the other three are
    // dropped without an error. The full slots are logged once, not once per dropped chest.
    const auto mine = ChestControllerOffline::UnlockClosed(Chest(kThreeDraws), 5);
    EXPECT_EQ(mine->UserChests.size(), 3u);
    EXPECT_EQ(mine, ChestControllerOffline::GetMine());
    const auto lines = log->Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const Engine::LogLine& line) { return line.message.find("Your slots are full") !=
                                                                     std::string::npos; }),
              1);
}

// An empty draws list is valid and gives an opened chest with no content, unlike a `probabilities`
// value that is no list, which is rejected in the failure cases below.
TEST_F(ChestControllerOfflineTest, AChestOfNoDrawsOpensEmptyAndLeavesItsSlot) {
    const auto chest = Own(R"({"category_id": "chests", "product_id": "empty", "probabilities": []})", 1);
    auto opened = ChestControllerOffline::OpenUserChests(chest, 1);
    ASSERT_TRUE(opened.IsResolved()) << Error(opened);
    EXPECT_THAT(Contents(opened.Value()), ElementsAre(IsEmpty()));
    EXPECT_FALSE(Owns(chest));
}

// Each failing opening: its text, and the chest, the wallet and the catalogue as they were.
TEST_F(ChestControllerOfflineTest, EveryFailureLeavesChestWalletAndCatalogue) {
    enum class Call { Claim, Accelerate, Premium, Buy };
    struct Case {
        const char* name;
        Call call;
        std::string chest;
        double ago;
        const char* modules; // "" keeps the usual chests module
        const char* error;
    };
    const std::string noEntries = ChestWithSecondDraw(R"({"type": [], "level": [1]})");
    // In each row `error` is only a part of the expected message. The rows built with
    // ChestWithSecondDraw fail after a good first draw, so they also show that products are
    // granted only once every draw has succeeded.
    const std::vector<Case> cases = {
        {"claim before activation", Call::Claim, kThreeDraws, -1, "", "Chest not activated"},
        {"acceleration before activation", Call::Accelerate, kThreeDraws, -1, "", "Chest not activated"},
        {"claim with time left", Call::Claim, kThreeDraws, 1000, "", "Chest, activation time not over"},
        {"premium wallet too small", Call::Premium, kThreeDraws, -1, "", "You don't have enough PREMIUM"},
        {"soft wallet too small", Call::Buy, kThreeDraws, -1, "", "You don't have enough SOFT"},
        {"no draws list", Call::Buy, R"({"category_id": "chests", "name": "Odd", "probabilities": 5})", -1, "",
         "Offer chest : No ShopProducts were found in the chest Odd"},
        {"a draw with no entries", Call::Premium, noEntries, -1, "", "Cannot call next on a empty pool !"},
        {"weights all 0", Call::Premium,
         ChestWithSecondDraw(R"({"type": [{"category_id": "gems", "quantity": 1, "probability": 0}]})"), -1, "",
         "This code is unreachable"},
        {"level 4 of five weights", Call::Premium,
         ChestWithSecondDraw(R"({"type": [{"category_id": "gems", "quantity": 1, "probability": 1}],
                                "level": [0, 0, 0, 0, 1]})"),
         -1, "", "Get random shopProduct : The category gems does not contain 4 products"},
        {"no product of the level", Call::Buy,
         ChestWithSecondDraw(R"({"type": [{"category_id": "rings", "quantity": 1, "probability": 1}],
                                "level": [1, 0]})"),
         -1, "", "Get random shopProduct : The category rings does not contain 0 products"},
        {"entry quantity 0", Call::Premium,
         ChestWithSecondDraw(R"({"type": [{"category_id": "gems", "quantity": 0, "probability": 1}], "level": [1]})"),
         -1, "", "Quantity value can not be less than 1"},
        {"no chests module", Call::Premium, kThreeDraws, -1, R"({"shop": {}})", "chests"},
        {"acceleration without the module", Call::Accelerate, kThreeDraws, 1000, R"({"shop": {}})", "chests"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a fresh fixture, so that a chest, balance or module left by the
        // case before can't hide or cause a failure.
        TearDown();
        SetUp();
        // The wallets just miss the price where money is the point: 99 against 100 soft, and 14
        // against 15 premium. The other premium cases get 100, enough to pay, so their error must
        // come from the chest or the module.
        const int wallet = c.call == Call::Buy ? 99 : (std::string(c.error).rfind("You don't", 0) == 0 ? 14 : 100);
        StartWith(CURRENCY::PREMIUM, wallet);
        StartWith(CURRENCY::SOFT, wallet);
        // The chest is placed while the usual module is still selected; the cases without a chests
        // module swap it only afterwards, so the failure comes from the operation under test. The
        // Buy cases own a chest as well, which lets the same checks run for every row.
        const auto chest = Own(c.chest, c.ago);
        const auto before = chest->ToJSON()->ToString();
        if (*c.modules) {
            Vorbex::Services::Nimbrel::ApplicationController::ResetForTests();
            SelectApplication(c.modules);
        }
        // The operations return promises of different types. Then turns each into a promise of
        // bool, and a rejection passes through with its error, so one set of checks serves all.
        Engine::Promise<bool> settled = [&] {
            switch (c.call) {
            case Call::Claim: return ChestControllerOffline::ClaimOne(chest).Then([](const auto&) { return true; });
            case Call::Accelerate:
                return ChestControllerOffline::AccelerateOne(chest).Then([](const auto&) { return true; });
            case Call::Premium:
                return ChestControllerOffline::OpenWithCurrency(chest).Then([](const auto&) { return true; });
            case Call::Buy:
                return ChestControllerOffline::Buy(Chest(c.chest), CURRENCY::SOFT, 1).Then([](const auto&) {
                    return true;
                });
            }
            // Reached only if `call` holds none of the listed values; a resolved promise then
            // fails the check for a rejection.
            return Engine::Promise<bool>::Resolved(true);
        }();
        ASSERT_TRUE(settled.IsRejected());
        EXPECT_THAT(Error(settled), ::testing::HasSubstr(c.error));
        EXPECT_TRUE(Owns(chest));
        EXPECT_EQ(chest->ToJSON()->ToString(), before);
        EXPECT_EQ(Balance(CURRENCY::PREMIUM), wallet);
        EXPECT_EQ(Balance(CURRENCY::SOFT), wallet);
        EXPECT_THAT(Quantities(), ElementsAre(0, 0, 0, 0));
        // No save of the catalogue may happen at all, not even one that would write unchanged
        // quantities.
        EXPECT_EQ(Saves(false), 0);
    }
}

TEST_F(ChestControllerOfflineTest, AGrantFailingAfterThePaymentGivesThePaymentBack) {
    StartWith(CURRENCY::PREMIUM, 20);
    const auto chest = Own(kThreeDraws);
    // The band count is already the largest 32-bit value, so adding the drawn band can't fit. The
    // opening costs 15, which would leave 5; the balance must be back at 20 and the chest still in
    // its slot.
    Product("rings", "band")->Quantity = std::numeric_limits<std::int32_t>::max();
    auto opened = ChestControllerOffline::OpenWithCurrency(chest);
    EXPECT_EQ(Error(opened), "Value was either too large or too small for the target type.");
    EXPECT_EQ(Balance(CURRENCY::PREMIUM), 20);
    EXPECT_TRUE(Owns(chest));
}

TEST_F(ChestControllerOfflineTest, AnUnreadableRecordStartsTheSlotsAgainEmpty) {
    // The text is not valid JSON. GetMine must answer with usable empty slots rather than null or
    // an error, and chests can be added to them afterwards.
    Engine::Preferences::SetString(DataCache::GetCacheKey(ChestController::CACHE_KEY), "{not a record");
    const auto mine = ChestControllerOffline::GetMine();
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->UserChests.empty());
    const auto chest = Owned(kThreeDraws);
    // Gives the chest an activation time, so that the refusal can't be the one for a chest not yet
    // activated. It was never put into the slots, and that is the error expected.
    chest->SetActivatedAt(1);
    EXPECT_EQ(Error(ChestControllerOffline::ClaimOne(chest)), std::string(ChestControllerOffline::kNotOwned));
    EXPECT_EQ(ChestControllerOffline::UnlockClosed(Chest(kThreeDraws), 1)->UserChests.size(), 1u);
    EXPECT_EQ(ChestControllerOffline::GetMine()->UserChests.size(), 1u);
}

TEST_F(ChestControllerOfflineTest, ASecondPressWhileAnOpeningWaitsIsRefused) {
    // No stored catalogue: the packaged one comes on a later frame.
    Engine::Preferences::DeleteKey(Key(false));
    Package(std::string("[") + kChestCatalogue + "]");
    StartWith(CURRENCY::PREMIUM, 100);
    const auto chest = Own(kThreeDraws);
    // The opening stays pending until the catalogue has been loaded. During that time the chest is
    // marked as being opened, and both ways of opening it are refused.
    auto first = ChestControllerOffline::OpenWithCurrency(chest);
    ASSERT_TRUE(first.IsPending());
    for (const auto& second :
         {ChestControllerOffline::OpenWithCurrency(chest), ChestControllerOffline::OpenUserChests(chest, 1)})
        EXPECT_EQ(Error(second), std::string(ChestControllerOffline::kBeingOpened));
    // Payment waits for the catalogue too: the balance is still 100 here and drops to 85 once the
    // first opening has run to its end.
    EXPECT_EQ(Balance(CURRENCY::PREMIUM), 100);
    Run(first);
    ASSERT_TRUE(first.IsResolved()) << Error(first);
    EXPECT_EQ(Balance(CURRENCY::PREMIUM), 85);
    EXPECT_THAT(Quantities(), ElementsAre(1, 0, 2, 1));
    EXPECT_FALSE(Owns(chest));
    // After the opening the refusal changes from being opened to not owned, and a further press
    // costs nothing.
    EXPECT_EQ(Error(ChestControllerOffline::OpenWithCurrency(chest)), std::string(ChestControllerOffline::kNotOwned));
    EXPECT_EQ(Balance(CURRENCY::PREMIUM), 85);
}

TEST_F(ChestControllerOfflineTest, KilledWhileAnOpeningWaitsForTheCatalogueNothingHappened) {
    const std::string file = File().string();
    Engine::Testing::RunInKilledChild([&] {
        Engine::Preferences::OpenFile(file);
        WithChests();
        StartWith(CURRENCY::PREMIUM, 100);
        Package(std::string("[") + kChestCatalogue + "]");
        const auto chest = Own(kThreeDraws);
        // The exit code reports a child that never reached the waiting state, where the checks
        // below would prove nothing.
        if (!ChestControllerOffline::OpenWithCurrency(chest).IsPending()) ::_exit(5);
    });
    UseFile();
    Restart();
    // The closed chest was saved before the opening began, so it survives the kill. The payment
    // and the catalogue were not yet written.
    EXPECT_EQ(ChestControllerOffline::GetMine()->UserChests.size(), 1u);
    EXPECT_EQ(Balance(CURRENCY::PREMIUM), 100);
    EXPECT_FALSE(Engine::Preferences::HasKey(Key(false)));
}

TEST_F(ChestControllerOfflineTest, KilledRightAfterAnOpeningResolvesAllOfItIsKept) {
    const std::string file = File().string();
    Engine::Testing::RunInKilledChild([&] {
        Engine::Preferences::OpenFile(file);
        WithChests();
        Cache(false, kChestCatalogue);
        StartWith(CURRENCY::PREMIUM, 100);
        const auto chest = Own(kThreeDraws);
        // The child may be killed as soon as the promise resolves, so everything has to be in the
        // file by then: the emptied slot, the 15 paid and the granted products. A write put off
        // until later would be lost here.
        if (!ChestControllerOffline::OpenWithCurrency(chest).IsResolved()) ::_exit(5);
    });
    UseFile();
    Restart();
    EXPECT_TRUE(ChestControllerOffline::GetMine()->UserChests.empty());
    EXPECT_EQ(Balance(CURRENCY::PREMIUM), 85);
    EXPECT_THAT(Quantities(), ElementsAre(1, 0, 2, 1));
}

} // namespace
