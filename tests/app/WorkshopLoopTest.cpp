// The workshop loop, its input manager and its prices over the game's real scene.

#include "engine/scene/Object.h"
#include "engine/settings/Resources.h"
#include "game/crafting/RingBehaviour.h"
#include "game/crafting/RockBehaviour.h"
#include "game/customers/CustomerData.h"
#include "game/ringbook/RingbookManager.h"
#include "game/utils/BigIntFormatter.h"
#include "tests/app/WorkshopFixture.h"
#include "tests/game/crafting/GoldenPrices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

using Engine::GameObject;
using Engine::Ref;
using Tirvane::Vip::VipManager;
using Material = Tirvane::RockGenerator::RockMaterial;
using Gem = Tirvane::RockGenerator::GemType;

// Adds the builders the cases share to the workshop fixture: a finished jewel, a customer, a
// changed ads setting and a reader for scene text. Settings and saved values are put in place
// after SetUp and before StartWorkshop, so that the workshop starts with them.
class WorkshopLoopTest : public AppTests::WorkshopFixture {
protected:
    // A boxed jewel as the craft hands it over: gem and setting under one root.
    static Ref<GameObject> Jewel(Material rock, Gem gem, std::int32_t shape, std::int32_t metal) {
        // The rock and the ring behaviour sit on two separate children, so a caller holding the
        // root reaches both through GetComponentInChildren. The four arguments are the four
        // properties that pricing and order matching look at.
        auto root = GameObject::Create("BEAUTIFUL_RING");
        auto gemObject = GameObject::Create("Gem");
        gemObject->GetTransform()->SetParent(root->GetTransform());
        auto rockBehaviour = gemObject->AddComponent<Tirvane::RockBehaviour>();
        rockBehaviour->SetCurrentRockMaterial(rock);
        rockBehaviour->_gemType = gem;
        auto setting = GameObject::Create("Setting");
        setting->GetTransform()->SetParent(root->GetTransform());
        auto ring = setting->AddComponent<Tirvane::RingBehaviour>();
        ring->SetShapeIndex(shape);
        ring->SetMaterialIndex(metal);
        return root;
    }
    static std::shared_ptr<Tirvane::Customers::CustomerData> Customer() {
        auto customer = std::make_shared<Tirvane::Customers::CustomerData>();
        customer->customerName = "Ada";
        return customer;
    }
    // The shipped monetization settings with one flag of the simulated ads turned off.
    static void AdsSettingOff(const std::string& setting) {
        std::ifstream file(std::string(JEWEL_SOURCE_DIR) + "/assets/Resources/Monetization/MonetizationConfig.json");
        std::string settings((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The search is plain text and needs the flag written exactly as "name": true with one
        // space. A flag that is missing or already false ends in npos and fails here, but ASSERT
        // returns only from this helper and the calling test runs on.
        const std::size_t at = settings.find("\"" + setting + "\": true");
        ASSERT_NE(at, std::string::npos);
        // Searching again from the flag's own position finds its value and not an earlier "true";
        // 4 is the length of the replaced word. The rest of the settings stays as shipped.
        settings.replace(settings.find("true", at), 4, "false");
        Engine::Resources::Put("Monetization/MonetizationConfig", settings);
    }
    static std::string TextOf(const char* name) {
        return GameObject::Find(name)->GetComponent<Engine::Text>()->GetText();
    }
};

TEST_F(WorkshopLoopTest, BothPricesFollowTheSinglePrecisionFormulaAndTheBonus) {
    StartWorkshop();
    struct Case {
        Material rock;
        Gem gem;
        std::int32_t shape;
        std::int32_t metal;
        std::int32_t price;
    };
    std::vector<Case> cases;
    // The golden table holds base prices, so it is compared on the state SetUp leaves, before any
    // store level is saved that would add a bonus.
    for (const auto& golden : GameTests::kGoldenPrices)
        cases.push_back({golden.rock, golden.gem, golden.shape, golden.metal, golden.base});
    // This is the jewel that the sale test below puts on sale; its literal 465 there rests on this
    // row.
    cases.push_back({Material::RUBY, Gem::OVAL, 2, 1, 465});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.rock)) + " " + std::to_string(static_cast<int>(c.gem)) + " " +
                     std::to_string(c.shape) + " " + std::to_string(c.metal));
        EXPECT_EQ(Workshop().GetPrice(c.rock, c.gem, c.shape, c.metal, false), c.price);
        const auto jewel = Jewel(c.rock, c.gem, c.shape, c.metal);
        // The second overload reads the same four properties from the jewel's components and must
        // agree with the first one.
        EXPECT_EQ(Workshop().GetPrice(*jewel->GetComponentInChildren<Tirvane::RockBehaviour>(),
                                      *jewel->GetComponentInChildren<Tirvane::RingBehaviour>()),
                  c.price);
    }
    // The counter's third level: 10 % for regular customers; VIP customers take the showcase's bonus, still 0.
    TearDown();
    // A second SetUp gives the saved level a fresh workshop to start from. The body calls TearDown
    // and SetUp as a pair, so the framework's own TearDown at the end still has one SetUp to
    // match.
    SetUp();
    // Levels are counted from 0, so 2 is the third level.
    DataSave::Set<std::int32_t>("STORE_UNIT_COUNTER_CURRENT_LEVEL", 2);
    StartWorkshop();
    // Without a bonus this jewel costs 369; ten percent more is 405.9, and the whole price
    // expected is 406. The VIP call on the next line stays at 369 because the counter's bonus does
    // not reach it.
    EXPECT_EQ(Workshop().GetPrice(Material::AMETHYST, Gem::MARQUISE, 3, 3, false), 406);
    EXPECT_EQ(Workshop().GetPrice(Material::AMETHYST, Gem::MARQUISE, 3, 3, true), 369);
    // The jewel's price takes the VIP flag of the moment of the sale.
    const auto jewel = Jewel(Material::AMETHYST, Gem::MARQUISE, 3, 3);
    // The overload for a jewel has no VIP argument, so the flag is the only thing that can turn
    // its price from 406 into 369.
    VipManager::SetIsVipReady(true);
    EXPECT_EQ(Workshop().GetPrice(*jewel->GetComponentInChildren<Tirvane::RockBehaviour>(),
                                  *jewel->GetComponentInChildren<Tirvane::RingBehaviour>()),
              369);
}

// The rows fit 30, 40, 50, 60 and 100 percent for one to five points, with the fraction dropped.
// 99 at one point is 29.7 and gives 29, and 333 at four points is 199.8 and gives 199; rounding
// would give 30 and 200.
TEST_F(WorkshopLoopTest, CompletionScalesInTruncatingIntegers) {
    struct Case {
        std::int32_t price, points, scaled;
    } cases[] = {{99, 1, 29}, {100, 2, 40}, {100, 3, 50}, {333, 4, 199}, {333, 5, 333}, {99, 5, 99}};
    for (const auto& c : cases) {
        EXPECT_EQ(Tirvane::Workshop::WorkshopManager::ScaleByCompletion(c.price, c.points), c.scaled)
            << c.price << " at " << c.points;
    }
}

// Every sale path: the plain button, a rewarded "x5", a failed "x5" then the plain button, and a reward that
// comes one frame after the ad routine has ended.
TEST_F(WorkshopLoopTest, TheSalePaysTheScaledPriceOnceOrFiveTimes) {
    enum class Path { Plain, Rewarded, FailedThenPlain, LateReward };
    struct Case {
        const char* name;
        Path path;
        std::int32_t points;
        std::int32_t times;
    } cases[] = {{"plain", Path::Plain, 5, 1},
                 {"x5", Path::Rewarded, 4, 5},
                 {"failed x5", Path::FailedThenPlain, 4, 1},
                 {"late reward", Path::LateReward, 2, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each path gets its own fixture, because the money is compared as an absolute amount and
        // must not include the sale before it.
        TearDown();
        SetUp();
        if (c.path == Path::FailedThenPlain) AdsSettingOff("adFinishesWithSuccess");
        // With no rewarded ad available the ad routine ends without success, which leaves the test
        // free to deliver the reward itself a frame later.
        if (c.path == Path::LateReward) AdsSettingOff("rewardedAvailable");
        StartWorkshop();
        Frames(120);
        const auto jewel = Jewel(Material::RUBY, Gem::OVAL, 2, 1);
        // The full price of 465 becomes 465 at five points, 279 at four and 186 at two. The four
        // paths therefore pay 465, 279 * 5 = 1395, 279 and 186 * 5 = 930.
        const std::int32_t scaled = Tirvane::Workshop::WorkshopManager::ScaleByCompletion(465, c.points);
        const auto sale = Workshop().StartCoroutine(Workshop().TrySellRing(jewel, c.points, Customer()));
        // The sale runs as a coroutine, so it gets a frame to fill its texts before they are read.
        Frame();
        EXPECT_EQ(TextOf("SalePrice"), Tirvane::Utils::BigIntFormatter::Format(scaled));
        EXPECT_EQ(TextOf("SaleMultipliedPrice"), Tirvane::Utils::BigIntFormatter::Format(scaled * 5));
        EXPECT_EQ(TextOf("SaleCustomerName"), "Ada");
        // rfind with position 0 can match only at the start, so this is a prefix test. The term
        // counts from 0: five points must give "Customer reponse/4/", and whatever follows the
        // slash is left open.
        EXPECT_EQ(Workshop()._ringToSellHolder.orderCompletedField->Term().rfind(
                      "Customer reponse/" + std::to_string(c.points - 1) + "/", 0),
                  0u);

        Press(c.path == Path::Plain ? "SellButton" : "SellX5Button");
        if (c.path == Path::FailedThenPlain) {
            // The sale has to survive the failed ad. The extra frames give a wrong payment time to
            // show up before the money is checked, and the plain button must then still finish the
            // same sale.
            ASSERT_TRUE(FramesUntil([this] { return !Ads()._watching; }));
            Frames(120);
            EXPECT_EQ(Money(), 0) << "a failed ad pays nothing by itself";
            Press("SellButton");
        }
        if (c.path == Path::LateReward) {
            // Both conditions are needed: the routine must be over and must have reported no
            // success, otherwise the reward sent below would not be a late one.
            ASSERT_TRUE(FramesUntil([this] { return !Ads()._watching && !Ads().LastRewardedSuccess(); }));
            Frame();
            Ads().SuccessRewarded();
        }
        ASSERT_TRUE(FramesUntil([&] {
            // A level-up pop-up halts the count-up until it is closed.
            Press("LevelUpPopupCloseButton");
            return !sale.IsRunning();
        }));
        EXPECT_EQ(Money(), scaled * c.times);
        // The local reference is const and never reassigned, so it can compare equal to null only
        // because the object behind it was destroyed.
        EXPECT_TRUE(jewel == nullptr) << "the jewel on sale is gone";
    }
}

TEST_F(WorkshopLoopTest, EveryLaunchOpensTheStoreFirstAndItsCloseBringsTheFirstCustomer) {
    StartWorkshop();
    EXPECT_TRUE(Store()._isOpen);
    // The id tells how the store was opened: 0 here at launch, 1 when the home button opens it.
    EXPECT_EQ(Workshop()._storeId, 0);
    EXPECT_FALSE(Workshop()._customerManager->_showingCustomer);
    // A home button in the store is named in the log and dropped.
    Press("CraftButton");
    Frames(2);
    EXPECT_TRUE(Logged("set event : CRAFT"));
    EXPECT_TRUE(Logged("CRAFT in WaitForStoreInput"));
    EXPECT_TRUE(Store()._isOpen);

    ASSERT_TRUE(ToHome());
    EXPECT_FALSE(Store()._isOpen);
    const auto& order = *Orders().CurrentOrder;
    // Materials below VIP_INDEX belong to regular orders and those from it upwards to VIP orders;
    // the later cases tell the two kinds apart in the same way.
    EXPECT_LT(static_cast<int>(order.rockMaterial), Tirvane::RockGenerator::VIP_INDEX);
    EXPECT_EQ(TextOf("CustomerOrderPrice"),
              std::to_string(Workshop().GetPrice(order.rockMaterial, order.gemType, order.ringShape, order.ringMaterial,
                                                 false)));
}

TEST_F(WorkshopLoopTest, HomeAndStoreWaitsDispatchTheirOwnEventsAndDropTheOthers) {
    StartWorkshop();
    // Two unit buttons in one frame: the first one's data decides.
    Press("ShowDisplayUnitButton VIP_LOUNGE");
    Press("ShowDisplayUnitButton COUNTER");
    Frames(3);
    ASSERT_TRUE(Store()._displayUnitOpen);
    EXPECT_EQ(Store()._currentOpenedUnit->unitName, "VIP_LOUNGE");
    Press("DisplayUnitCloseButton");
    Frames(3);
    // A handled event has to be cleared, since a pending one makes the input manager ignore the
    // presses that follow.
    EXPECT_EQ(scene.input->_currentEvent, InputEvent::NONE);

    // The book from the store, closed by its button.
    Press("BookButton");
    Frames(3);
    EXPECT_TRUE(Workshop()._bookIsOpen);
    Press("CloseBookButton");
    Frames(3);
    EXPECT_FALSE(Workshop()._bookIsOpen);

    ASSERT_TRUE(ToHome());
    // The same button that opened the book in the store is only logged and dropped by the home
    // wait, and the dropped event is cleared as well.
    Press("BookButton");
    Frames(2);
    EXPECT_TRUE(Logged("BOOK in WaitForHomeInputs"));
    EXPECT_FALSE(Workshop()._bookIsOpen);
    EXPECT_EQ(scene.input->_currentEvent, InputEvent::NONE);

    // The store from home comes back to the same customer.
    const auto order = Orders().CurrentOrder;
    Press("OpenStoreButton");
    Frames(3);
    EXPECT_TRUE(Store()._isOpen);
    EXPECT_EQ(Workshop()._storeId, 1);
    Press("CloseStoreButton");
    Frames(3);
    EXPECT_FALSE(Store()._isOpen);
    EXPECT_EQ(BubbleState(), "Request");
    EXPECT_EQ(Orders().CurrentOrder, order);

    // The craft event stays pending through the craft: every other press is ignored and leaves no trace.
    Press("CraftButton");
    ASSERT_TRUE(FramesUntil([this] { return Crafting().Crafting(); }));
    // The log already holds "set event" lines from earlier presses, so only lines added after this
    // mark are searched.
    const std::size_t seen = lines.size();
    Press("OpenStoreButton");
    Press("NoAdsButton");
    Frames(3);
    EXPECT_EQ(scene.input->_currentEvent, InputEvent::CRAFT);
    for (std::size_t i = seen; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind("set event", 0), std::string::npos);
    ASSERT_TRUE(PlayJewels(1));
    // Which pop-ups come after the sale is not fixed, so each poll presses all their buttons until
    // the loop settles in the store or at a regular customer.
    ASSERT_TRUE(FramesUntil([this] {
        for (const char* button : {"VipSkipButton", "VipContinueButton", "LevelUpPopupCloseButton"}) Press(button);
        return Store()._isOpen || BubbleState() == "Request";
    })) << Tail();
    EXPECT_EQ(scene.input->_currentEvent, InputEvent::NONE);
    EXPECT_FALSE(Logged("OPEN_SHOP in WaitForStoreInput"));
    // A store with id 1 would mean that the press made during the craft had been kept and carried
    // out afterwards; a store that the sale itself opens has id 0.
    EXPECT_FALSE(Store()._isOpen && Workshop()._storeId == 1);
}

TEST_F(WorkshopLoopTest, DecliningTheVipClearsTheFlagKeepsTheMeterAndBringsARegularOrder) {
    VipManager::SetIsVipReady(true);
    // The ready flag and the meter are stored apart. A value of 30 shows that declining clears the
    // first without resetting the second.
    VipManager::SetCurrentVipProgress(30);
    StartWorkshop();
    ASSERT_TRUE(ToHome());
    EXPECT_EQ(BubbleState(), "RequestVIP");
    EXPECT_GE(static_cast<int>(Orders().CurrentOrder->rockMaterial), Tirvane::RockGenerator::VIP_INDEX);

    Press("LoseVipButton");
    ASSERT_TRUE(FramesUntil([this] { return BubbleState() == "Request"; }));
    EXPECT_FALSE(VipManager::IsVipReady());
    EXPECT_EQ(VipManager::CurrentVipProgress(), 30);
    const auto& order = *Orders().CurrentOrder;
    EXPECT_LT(static_cast<int>(order.rockMaterial), Tirvane::RockGenerator::VIP_INDEX);
    EXPECT_EQ(TextOf("CustomerOrderPrice"),
              std::to_string(Workshop().GetPrice(order.rockMaterial, order.gemType, order.ringShape, order.ringMaterial,
                                                 false)));
    // The craft press must work for the new regular order too, so the decline has to lead back
    // into a live home wait.
    Press("CraftButton");
    ASSERT_TRUE(FramesUntil([this] { return Crafting().Crafting(); }));
}

TEST_F(WorkshopLoopTest, AcceptingTheVipStartsItsCraftWhateverTheAdReports) {
    AdsSettingOff("adFinishesWithSuccess");
    VipManager::SetIsVipReady(true);
    StartWorkshop();
    ASSERT_TRUE(ToHome());
    Press("GetVipButton");
    ASSERT_TRUE(FramesUntil([this] { return Crafting().Crafting(); }));
    // Confirms that the ad really ended without success, so the craft above cannot have been
    // started by a reward.
    EXPECT_FALSE(Ads().LastRewardedSuccess());
    EXPECT_GE(static_cast<int>(Orders().CurrentOrder->rockMaterial), Tirvane::RockGenerator::VIP_INDEX);
}

// The boost fills the meter, so the VIP pick runs inside the home wait; after a decline its own home wait takes
// the first craft press, and the outer one waits for a second.
TEST_F(WorkshopLoopTest, AHomeBoostThatFillsTheMeterRunsTheVipPickInsideTheHomeWait) {
    VipManager::SetCurrentVipProgress(60);
    StartWorkshop();
    ASSERT_TRUE(ToHome());
    Press("HomeVipBoostButton");
    ASSERT_TRUE(FramesUntil([this] { return VipManager::IsVipReady(); }));
    // What exceeds the full meter is carried over: the new progress is 60 plus the boost minus
    // MAX_VALUE, not 0.
    EXPECT_EQ(VipManager::CurrentVipProgress(), 60 + Workshop()._valuePerBoost - VipManager::MAX_VALUE);
    ASSERT_TRUE(FramesUntil([this] {
        Press("VipContinueButton");
        return BubbleState() == "RequestVIP";
    }));
    Press("LoseVipButton");
    ASSERT_TRUE(FramesUntil([this] { return BubbleState() == "Request"; }));

    // The inner wait consumes this press: the event is back to NONE, yet no craft starts within 30
    // frames. Only the second press reaches the outer wait and starts it.
    Press("CraftButton");
    Frames(30);
    EXPECT_FALSE(Crafting().Crafting());
    EXPECT_EQ(scene.input->_currentEvent, InputEvent::NONE);
    Press("CraftButton");
    ASSERT_TRUE(FramesUntil([this] { return Crafting().Crafting(); }));
    EXPECT_LT(static_cast<int>(Orders().CurrentOrder->rockMaterial), Tirvane::RockGenerator::VIP_INDEX);
}

TEST_F(WorkshopLoopTest, ABookEntryNeedsAllFourPropertiesOfTheOrder) {
    StartWorkshop();
    ASSERT_TRUE(ToHome());
    // The order is copied, so the five jewels below are all built from the same values.
    const auto order = *Orders().CurrentOrder;
    // Adding one modulo 7 yields a different value that stays within 0 to 6, for example 6 becomes
    // 0. Each failing jewel differs from the order in just one property.
    const auto shift = [](Material m) { return static_cast<Material>((static_cast<int>(m) + 1) % 7); };
    const auto next = [](Gem g) { return static_cast<Gem>((static_cast<int>(g) + 1) % 7); };
    EXPECT_TRUE(Workshop().IsValidOrder(Jewel(order.rockMaterial, order.gemType, order.ringShape, order.ringMaterial)));
    EXPECT_FALSE(Workshop().IsValidOrder(Jewel(shift(order.rockMaterial), order.gemType, order.ringShape, order.ringMaterial)));
    EXPECT_FALSE(Workshop().IsValidOrder(Jewel(order.rockMaterial, next(order.gemType), order.ringShape, order.ringMaterial)));
    EXPECT_FALSE(Workshop().IsValidOrder(Jewel(order.rockMaterial, order.gemType, order.ringShape + 1, order.ringMaterial)));
    EXPECT_FALSE(Workshop().IsValidOrder(Jewel(order.rockMaterial, order.gemType, order.ringShape, order.ringMaterial + 1)));
}

// Three jewels from a fresh save: the ordered choices, then a wrong metal, then a rewarded "x5" sale. The first
// crafts bury only rocks of the ordered material, so the first and the third match all four properties.
TEST_F(WorkshopLoopTest, AScriptedRunCraftsAndSellsThreeJewels) {
    StartWorkshop();
    ASSERT_TRUE(ToHome());
    Choices wrongMetal;
    wrongMetal.wrongMetal = true;
    Choices x5;
    x5.x5 = true;
    const Choices runs[] = {Choices{}, wrongMetal, x5};
    for (int jewel = 0; jewel < 3; ++jewel) {
        SCOPED_TRACE("jewel " + std::to_string(jewel + 1));
        ASSERT_TRUE(PlayJewels(1, runs[jewel])) << Tail();
        ASSERT_EQ(sales.size(), static_cast<std::size_t>(jewel + 1));
        const Sale& sale = sales.back();
        EXPECT_EQ(Crafted(), jewel + 1);
        // Index 1 is the run with the wrong metal: one property of four is off, so the sale is not
        // exact and earns four points instead of five.
        EXPECT_EQ(sale.exact, jewel != 1) << sale.order;
        EXPECT_EQ(sale.points, jewel == 1 ? 4 : 5);
        // The four-point jewel must pay sale.price unchanged, so the recorded price already
        // includes the completion scaling; only the "x5" run multiplies it.
        EXPECT_EQ(Money() - sale.moneyBefore, sale.price * (jewel == 2 ? 5 : 1));
        // A new ring in the book takes both a book order and an exact match, so the jewel with the
        // wrong metal adds none even when a book order was open.
        const std::int32_t added = Workshop()._ringbookManager->_unlockedRingCount - sale.bookPending;
        EXPECT_EQ(added, sale.bookOrder && sale.exact ? 1 : 0) << sale.order;
    }
    EXPECT_TRUE(RateUsPlugin::Shown().empty());
}

// The rating prompt after the 5th and the 10th jewel, not after the 6th or the 9th.
TEST_F(WorkshopLoopTest, TheRatingPromptComesAfterEveryFifthJewel) {
    DataSave::Set<std::int32_t>(Tirvane::StoneCreationManager::kPlayerLevelKey, 4);
    StartWorkshop();
    // The second column is the running total of prompts, which is why it stays at 1 for the 6th
    // and the 9th jewel.
    const struct {
        std::int32_t crafted;
        std::size_t prompts;
    } steps[] = {{5, 1}, {6, 1}, {9, 1}, {10, 2}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.crafted);
        // Setting the counter one below the target lets a single played jewel reach it, so the 9th
        // follows the 6th without playing the two between.
        DataSave::Set<std::int32_t>(Tirvane::StoneCreationManager::kPlayerLevelKey, step.crafted - 1);
        ASSERT_TRUE(PlayJewels(1)) << Tail();
        ASSERT_TRUE(PlayToNextTurn()) << Tail();
        EXPECT_EQ(Crafted(), step.crafted);
        // Asserted rather than expected, because back() below needs a list that is not empty.
        ASSERT_EQ(RateUsPlugin::Shown().size(), step.prompts);
    }
    const auto& prompt = RateUsPlugin::Shown().back();
    EXPECT_EQ(prompt.title, Tirvane::Workshop::WorkshopManager::kRatingTitle);
    EXPECT_EQ(prompt.message, Tirvane::Workshop::WorkshopManager::kRatingMessage);
}

// After a sale the store opens only for an affordable cash-priced upgrade that is not at its last level, and
// never while a VIP customer is due.
TEST_F(WorkshopLoopTest, TheStoreOpensAfterASaleOnlyWhenAnUpgradeCanBeBoughtAndNoVipIsDue) {
    enum class Setting { Affordable, OnlyRewardedLevels, VipDue };
    for (const Setting setting : {Setting::Affordable, Setting::OnlyRewardedLevels, Setting::VipDue}) {
        SCOPED_TRACE(static_cast<int>(setting));
        TearDown();
        SetUp();
        // With this much money the price is no obstacle, so a store that stays closed must have
        // another reason.
        DataSave::Set<std::int32_t>(Tirvane::PlayerWallet::kMoneyKey, 100000);
        if (setting == Setting::OnlyRewardedLevels) {
            for (const auto& [unit, level] : {std::pair{"COUNTER", 3}, std::pair{"RING_DISPLAY", 2},
                                              std::pair{"NECKLACE_DISPLAY", 2}, std::pair{"VIP_LOUNGE", 2},
                                              std::pair{"VIP_SHOWCASE", 2}}) {
                DataSave::Set<std::int32_t>(std::string("STORE_UNIT_") + unit + "_CURRENT_LEVEL", level);
            }
        }
        // The meter starts 10 short of full, and the one jewel sold must fill it, so the VIP
        // becomes due after the sale and not at launch.
        if (setting == Setting::VipDue) VipManager::SetCurrentVipProgress(VipManager::MAX_VALUE - 10);
        StartWorkshop();
        ASSERT_TRUE(Store()._isOpen) << "every launch";
        ASSERT_TRUE(ToHome());
        ASSERT_TRUE(PlayJewels(1)) << Tail();
        ASSERT_TRUE(PlayToNextTurn()) << Tail();
        EXPECT_EQ(Store()._isOpen, setting == Setting::Affordable);
        // With the store closed this compares the id with itself and passes; an open store must
        // have id 0, as at launch.
        EXPECT_EQ(Workshop()._storeId, Store()._isOpen ? 0 : Workshop()._storeId);
        EXPECT_EQ(VipManager::IsVipReady(), setting == Setting::VipDue);
        EXPECT_EQ(BubbleState() == "RequestVIP", setting == Setting::VipDue);
    }
}

} // namespace
