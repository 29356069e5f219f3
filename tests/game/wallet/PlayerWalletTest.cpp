/*
 * Checks the wallet that keeps the player's money, shop level and experience. Earning saves the
 * new totals at once, and a coroutine then counts the shown values up to them, opening pop-ups for
 * unlocks on the way. Tests write a state with Save, load it with Init and start the earning; the
 * "ding" flag on the animator stays set while the count-up runs. Much of the suite is about the
 * gap between the saved and the shown values, and about what halts or ends the count-up.
 */
#include "game/wallet/PlayerWallet.h"

#include "tests/game/wallet/WorkshopFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace GameTests {
namespace {

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// Goes through the animator's recorded calls, so it counts how often a trigger was set since
// recording began, not whether it is set now.
int Triggers(const Engine::Animator& animator, const std::string& name) {
    return static_cast<int>(std::count_if(animator.Calls().begin(), animator.Calls().end(), [&](const auto& call) {
        return call.kind == Engine::AnimatorCall::Kind::SetTrigger && call.name == name;
    }));
}

// Gives a null sprite a printable name, so that the tables can list "no sprite" like any other
// result.
std::string SpriteName(const std::shared_ptr<Engine::Sprite>& sprite) { return sprite ? sprite->Name() : "<none>"; }

class PlayerWalletTest : public WorkshopFixture {
protected:
    // Level 1 unlocks nothing; gem cut 2 and metal 1 come at level 3, the first necklace shape (4) at 2 and the
    // second (5) at 4, the ring shape 1 at 6.
    void SetUp() override {
        WorkshopFixture::SetUp();
        // The lists are for gem cuts, shapes and metals. The index is the item and the value the
        // level that unlocks it, so {0, 3, 5} brings metal 1 at level 3 and metal 2 at level 5.
        BuildWallet({0, 0, 3}, {0, 6, 0, 0, 2, 4}, {0, 3, 5});
    }

    // The coroutine runs up to its first yield inside this call, which is why tests can check the
    // saved totals without stepping a frame.
    void StartEarning(std::int32_t value) { wallet->StartCoroutine(wallet->Earn(value)); }
    void FinishCountUp() {
        // An open pop-up halts the count-up, so each one is closed as it appears. The limit of 40
        // frames turns a count-up that never ends into a failure instead of a hang.
        for (int i = 0; i < 40 && wallet->_xpAnimator->GetBool("ding"); ++i) {
            if (levelUp->IsOpen) levelUp->Close();
            if (necklace->IsOpen) necklace->Close();
            Frame();
        }
        ASSERT_FALSE(wallet->_xpAnimator->GetBool("ding")) << "the count-up never ended";
    }
};

TEST_F(PlayerWalletTest, ThresholdsAlongTheTableThenLinear) {
    // Past level 25 each level costs 1000 more: 12781, then 13781. Negative levels follow the same
    // line, so -1 gives 12781 - 26 * 1000 = -13219. At level 3000000 the line would pass the
    // 32-bit maximum and is held there.
    const struct {
        std::int32_t level;
        std::int32_t xp;
    } cases[] = {{0, 85},      {1, 270},     {12, 4070},          {24, 11781},
                 {25, 12781},  {26, 13781},  {-1, -13219},        {3000000, kIntMax}};
    for (const auto& c : cases) EXPECT_EQ(PlayerWallet::GetXpToNextLevel(c.level), c.xp) << c.level;
}

TEST_F(PlayerWalletTest, EarningSavesMoneyAndLevelsBeforeTheCountUp) {
    const struct {
        std::int32_t value;
        std::int32_t level;
        std::int32_t xp;
    } cases[] = {{50, 0, 50}, {85, 1, 0}, {100, 1, 15}, {400, 2, 45}};
    // Reaching a threshold exactly counts as a level, so 85 gives level 1 with 0 left. 400 pays
    // for two levels: 400 - 85 - 270 = 45.
    for (const auto& c : cases) {
        Save(7, 0, 0);
        wallet->Init();
        StartEarning(c.value);
        EXPECT_EQ(wallet->CurrentPlayerMoney(), 7 + c.value) << c.value;
        EXPECT_EQ(wallet->CurrentShopLevel(), c.level) << c.value;
        EXPECT_EQ(wallet->CurrentShopXp(), c.xp) << c.value;
        EXPECT_EQ(wallet->_shownShopLevel, 0) << "nothing shown yet";
        EXPECT_TRUE(wallet->_xpAnimator->GetBool("ding"));
        FinishCountUp();
        // The earning coroutine must not run on into the next case, which saves a fresh state.
        wallet->StopAllCoroutines();
    }
    EXPECT_EQ(wallet->_dingList, (std::vector<std::int32_t>{0, 0, 0, 1}));
}

TEST_F(PlayerWalletTest, CountUpTrailsTheSavedValuesAndJoinsThem) {
    Save(1000, 0, 0);
    wallet->Init();
    StartEarning(100);
    // The whole count takes ten frames, each adding a tenth of the earned 100, so five frames show
    // half of it.
    Frames(5);
    EXPECT_EQ(wallet->_shownShopMoney, 1050.0f);
    EXPECT_FLOAT_EQ(wallet->_shownShopXp, 50.0f);
    EXPECT_EQ(wallet->_shownShopLevel, 0);
    Frames(4); // 90 passes 85
    EXPECT_EQ(wallet->_shownShopLevel, 1);
    EXPECT_FALSE(levelUp->IsOpen) << "level 1 unlocks nothing";
    // Frame ten ends the count; the rest is slack. The shown experience is then 100 - 85 = 15, the
    // same as the saved value.
    Frames(3);
    EXPECT_FALSE(wallet->_xpAnimator->GetBool("ding"));
    EXPECT_EQ(wallet->_shownShopMoney, 1100.0f);
    EXPECT_EQ(wallet->_shownShopXp, 15.0f);
    // The texts and the slider are read one frame after the values have settled, so that they have
    // been refreshed.
    Frame();
    EXPECT_EQ(wallet->_cashField->GetText(), "1100");
    EXPECT_EQ(wallet->_xpField->GetText(), "15 / 100");
    EXPECT_EQ(wallet->_levelField->GetText(), "1");
    // The slider shows the share of level 1's threshold, which is 270.
    EXPECT_FLOAT_EQ(wallet->_xpSlider->Value(), 15.0f / 270.0f);
}

// A count-up raises the shown level once a frame at most; one that ends before it caught up leaves it behind.
TEST_F(PlayerWalletTest, ShortCountUpLeavesTheShownLevelBehind) {
    // A count-up one frame long has time for one of the two level raises. Money and experience
    // still jump to the saved values at the end, so the shown 45 belongs to level 2 while level 1
    // is shown.
    wallet->_duration = static_cast<float>(kFrame);
    wallet->Init();
    StartEarning(400);
    FinishCountUp();
    EXPECT_EQ(wallet->CurrentShopLevel(), 2);
    EXPECT_EQ(wallet->_shownShopLevel, 1);
    EXPECT_EQ(wallet->_shownShopXp, 45.0f);
}

TEST_F(PlayerWalletTest, PopUpHaltsTheCountUp) {
    wallet->Init();
    StartEarning(800); // level 3 with 8: the first necklace at 2, gem cut 2 and metal 1 at 3
    for (int i = 0; i < 10 && !necklace->IsOpen; ++i) Frame();
    ASSERT_TRUE(necklace->IsOpen);
    // Shown experience passes level 2 after 85 + 270 = 355, well before the full 800, so the
    // pop-up opens in the middle of the count.
    EXPECT_EQ(wallet->_shownShopLevel, 2);
    const float money = wallet->_shownShopMoney;
    // Three times the length of a whole count-up, so if time under the pop-up counted, the money
    // would have reached its end.
    Frames(30);
    EXPECT_EQ(wallet->_shownShopMoney, money) << "its time does not count";
    EXPECT_TRUE(wallet->_xpAnimator->GetBool("ding"));
    necklace->Close();
    Frames(2);
    EXPECT_GT(wallet->_shownShopMoney, money);
}

TEST_F(PlayerWalletTest, FirstNecklaceOpensItsPopUpOnceThenOrdinaryPopUps) {
    wallet->Init();
    StartEarning(800);
    for (int i = 0; i < 10 && !necklace->IsOpen; ++i) Frame();
    ASSERT_TRUE(necklace->IsOpen);
    EXPECT_EQ(necklace->_currentLevel->GetText(), "1");
    EXPECT_EQ(necklace->_nextLevel->GetText(), "2");
    EXPECT_EQ(SpriteName(necklace->_newUnlockImg->GetSprite()), "shape 4");
    EXPECT_TRUE(orders->_justUnlockNecklace);
    EXPECT_TRUE(wallet->UnlockedNecklace());
    // Cleared by hand, so that the check at the end shows whether the second necklace shape sets
    // it again.
    orders->_justUnlockNecklace = false;
    necklace->Close();

    for (int i = 0; i < 20 && !levelUp->IsOpen; ++i) Frame();
    ASSERT_TRUE(levelUp->IsOpen) << "level 3 unlocks gem cut 2 and metal 1";
    EXPECT_EQ(levelUp->_currentLevel->GetText(), "2");
    EXPECT_EQ(levelUp->_nextLevel->GetText(), "3");
    EXPECT_EQ(SpriteName(levelUp->_newUnlockImg->GetSprite()), "metal 1") << "the later match wins";
    EXPECT_EQ(levelUp->_unlockName->Term(), "Ring color name/metal 1");
    FinishCountUp();

    // The second necklace shape, at level 4, is an ordinary unlock.
    Save(0, 0, 3);
    wallet->Init();
    // Enough to go from level 3 to level 4, where the second necklace shape unlocks.
    StartEarning(716);
    for (int i = 0; i < 20 && !levelUp->IsOpen; ++i) Frame();
    ASSERT_TRUE(levelUp->IsOpen);
    EXPECT_EQ(levelUp->_unlockName->Term(), "Necklace shape name/shape 5");
    FinishCountUp();
    EXPECT_FALSE(orders->_justUnlockNecklace);
    // The necklace pop-up opened for shape 4 alone. The ordinary one opened twice, at level 3 and
    // at level 4.
    EXPECT_EQ(Triggers(*necklace->_mainAnimator, "open"), 1);
    EXPECT_EQ(Triggers(*levelUp->_mainAnimator, "open"), 2);
}

TEST_F(PlayerWalletTest, FirstNecklaceOnlyForANecklaceShapeAndOnce) {
    EXPECT_FALSE(wallet->IsFirstNecklaceUnlock(1)) << "nothing at level 1";
    EXPECT_FALSE(wallet->IsFirstNecklaceUnlock(6)) << "shape 1 is a ring";
    EXPECT_FALSE(wallet->UnlockedNecklace());
    // Asking is what records the unlock: UnlockedNecklace is false before this call and true after
    // it. The order of these checks therefore matters.
    EXPECT_TRUE(wallet->IsFirstNecklaceUnlock(4));
    EXPECT_TRUE(wallet->UnlockedNecklace());
    // Level 2 does unlock a necklace shape, but the first one has already been recorded.
    EXPECT_FALSE(wallet->IsFirstNecklaceUnlock(2));
}

TEST_F(PlayerWalletTest, UnlockInfosByLevel) {
    const struct {
        std::int32_t level;
        const char* sprite;
        const char* name;
        std::int32_t metal;
    } cases[] = {
        {1, "<none>", "", -1},
        {2, "shape 4", "Necklace shape name/shape 4", -1},
        {3, "metal 1", "Ring color name/metal 1", 1},
        {5, "metal 2", "Ring color name/metal 2", 2},
        {6, "shape 1", "Ring shape name/shape 1", -1},
    };
    // The return value is the index of the unlocked metal, or -1 if the unlock is not a metal. The
    // sprite and the name come back through the reference arguments and stay empty when the level
    // unlocks nothing. At level 3 a cut and a metal both match, and the metal is reported.
    for (const auto& c : cases) {
        std::shared_ptr<Engine::Sprite> sprite;
        std::string name;
        EXPECT_EQ(wallet->GetUnlockInfos(c.level, sprite, name), c.metal) << c.level;
        EXPECT_EQ(SpriteName(sprite), c.sprite) << c.level;
        EXPECT_EQ(name, c.name) << c.level;
    }
    // Only the cut: a list of its own.
    cuts->_upgradeData->levelMilestones = {0, 0, 7};
    std::shared_ptr<Engine::Sprite> sprite;
    std::string name;
    EXPECT_EQ(wallet->GetUnlockInfos(7, sprite, name), -1);
    EXPECT_EQ(SpriteName(sprite), "gem 2");
    EXPECT_EQ(name, "Gem shape name/gem 2");
}

TEST_F(PlayerWalletTest, GoMaxLevelEarnsWhatLeadsToLevelTwentyFive) {
    Save(500, 40, 0);
    wallet->GoMaxLevel();
    // 118182 is the sum of the thresholds of levels 0 to 24. The 40 experience already there is
    // not taken into account, so it is left over at level 25.
    EXPECT_EQ(wallet->CurrentPlayerMoney(), 500 + 118182);
    EXPECT_EQ(wallet->CurrentShopLevel(), 25);
    EXPECT_EQ(wallet->CurrentShopXp(), 40);
    wallet->StopAllCoroutines();

    // At level 25 or above nothing is earned and the level is not lowered, but a count-up still
    // starts and has to end by itself.
    for (const std::int32_t level : {25, 30}) {
        Save(500, 40, level);
        wallet->Init();
        wallet->GoMaxLevel();
        EXPECT_EQ(wallet->CurrentPlayerMoney(), 500);
        EXPECT_EQ(wallet->CurrentShopLevel(), level);
        EXPECT_EQ(wallet->CurrentShopXp(), 40);
        FinishCountUp();
        EXPECT_EQ(wallet->_shownShopLevel, level);
        EXPECT_EQ(wallet->_shownShopMoney, 500.0f);
    }
}

TEST_F(PlayerWalletTest, SumsSaturate) {
    Save(kIntMax - 10, kIntMax - 5, 3000000);
    // Both sums would overflow. Money stops at the maximum, and experience stops there too, where
    // it equals the saturated threshold; that pays for exactly one level and leaves 0.
    StartEarning(100);
    EXPECT_EQ(wallet->CurrentPlayerMoney(), kIntMax);
    EXPECT_EQ(wallet->CurrentShopXp(), 0) << "the saturated threshold is met exactly";
    EXPECT_EQ(wallet->CurrentShopLevel(), 3000001);
    wallet->StopAllCoroutines();
    // Adding cash takes a different path from earning and has to stop at the maximum as well.
    wallet->AddCash(50);
    EXPECT_EQ(wallet->CurrentPlayerMoney(), kIntMax);
}

TEST_F(PlayerWalletTest, CashSpendingAndAdding) {
    Save(100, 0, 0);
    wallet->Init();
    EXPECT_TRUE(wallet->CanSpendMoney(100));
    EXPECT_FALSE(wallet->CanSpendMoney(101));
    // A price above the balance is refused as a whole: nothing is taken and the balance does not
    // go negative.
    wallet->SpendMoney(101);
    EXPECT_EQ(wallet->CurrentPlayerMoney(), 100);
    wallet->SpendMoney(60);
    EXPECT_EQ(wallet->CurrentPlayerMoney(), 40);
    // Spending and adding cash change the shown money at once, without a count-up.
    EXPECT_EQ(wallet->_shownShopMoney, 40.0f);
    wallet->AddCash(5);
    EXPECT_EQ(wallet->CurrentPlayerMoney(), 45);
    EXPECT_EQ(wallet->_shownShopMoney, 45.0f);
    EXPECT_EQ(wallet->CurrentShopXp(), 0) << "cash brings no experience";
}

TEST_F(PlayerWalletTest, CashTextTurnsToExponentFormAtTenMillion) {
    // The shown money is a float, which still holds both amounts exactly, being below 2^24 =
    // 16777216. The switch comes from the text form, which gives seven digits in full and turns to
    // an exponent at the eighth.
    for (const auto& [money, text] : {std::pair{9999999, "9999999"}, std::pair{10000000, "1E+07"}}) {
        Save(money, 0, 0);
        wallet->Init();
        Frame();
        EXPECT_EQ(wallet->_cashField->GetText(), text);
    }
}

TEST_F(PlayerWalletTest, DesignerValuesFromTheAsset) {
    // The settings have to be in place before the component is added, because it reads them as it
    // is created.
    Engine::Resources::Put(PlayerWallet::kSettingsPath, R"({"_duration": 2.5, "_testToEarn": 300, "cashToAdd": 20})");
    auto loaded = Engine::GameObject::Create("Other wallet")->AddComponent<PlayerWallet>();
    EXPECT_EQ(loaded->_duration, 2.5f);
    // Adds the cashToAdd value of 20 from the settings, not the 300 meant for earning.
    loaded->AddCashTest();
    EXPECT_EQ(loaded->CurrentPlayerMoney(), 20);
}

} // namespace
} // namespace GameTests
