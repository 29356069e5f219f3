/*
 * Runs the console command "Game/Unlock all" against a wallet, a ring book and saved values, and
 * checks what it leaves behind. Each test gets a reset console with one controller registered,
 * prepares the saves and pages it needs, runs the command by its path, then reads the saves and
 * the page masks back.
 */
#include "game/console/CheatController.h"

#include "platform/console/DebugConsole.h"
#include "tests/game/ringbook/BookFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace GameTests {
namespace {

using Platform::Console::DebugConsole;

class CheatControllerTest : public BookFixture {
protected:
    void SetUp() override {
        BookFixture::SetUp();
        // Cleared before registering, so the controller's command is the sole path that the last
        // test finds.
        DebugConsole::ResetForTests();
        DebugConsole::Register(std::make_shared<Tirvane::CheatController>());
    }
    void TearDown() override {
        DebugConsole::ResetForTests();
        BookFixture::TearDown();
    }

    static std::int32_t Saved(const char* key) { return DataSave::Get<std::int32_t>(key, 0); }
};

TEST_F(CheatControllerTest, AtTheTopLevelItUnlocksAndCollectsTheWholeBookWithoutPaying) {
    Save(1000, 40, 25);
    BuildWallet({0, 0, 2}, {0, 1}, {0, 3});
    wallet->Init();
    // Bit 0 stands for the page's first ring. Saved before the pages and the book are built, so
    // that the book counts one ring as unlocked.
    DataSave::Set<std::int32_t>("PAGE_first_UNLOCKS", 0b01);
    auto first = Page("first", {Ring(0, 0, 0, 0), Ring(5, 4, 2, 1)});
    auto second = Page("second", {Ring(1, 1, 1, 0), Ring(2, 2, 4, 1), Ring(3, 3, 3, 2)});
    BuildBook({first, second});
    EXPECT_EQ(book->_unlockedRingCount, 1);

    ASSERT_TRUE(DebugConsole::Run("Game/Unlock all"));
    Frames(20);
    EXPECT_EQ(Saved(PlayerWallet::kLevelKey), 25);
    EXPECT_EQ(Saved(PlayerWallet::kMoneyKey), 1000);
    EXPECT_EQ(Saved(PlayerWallet::kXpKey), 40);
    EXPECT_EQ(first->RingUnlocks(), 0b11);
    EXPECT_EQ(first->RingCollects(), 0b11);
    EXPECT_EQ(second->RingUnlocks(), 0b111);
    EXPECT_EQ(second->RingCollects(), 0b111);
    EXPECT_FALSE(first->IsCollected());
    // Five rings now have their unlock bit, yet the count the book took when built stays at 1.
    EXPECT_EQ(book->_unlockedRingCount, 1);

    book->OpenBook();
    EXPECT_EQ(CollectButtons(), "010");
    book->NextPage();
    EXPECT_EQ(CollectButtons(), "010");
    EXPECT_TRUE(BookEvents().empty());
}

TEST_F(CheatControllerTest, BelowTheTopLevelItEarnsWhatLeadsToLevelTwentyFive) {
    Save(0, 0, 23);
    BuildWallet({0}, {0}, {0});
    wallet->Init();
    ASSERT_TRUE(DebugConsole::Run("Game/Unlock all"));
    EXPECT_EQ(Saved(PlayerWallet::kLevelKey), 25);
    // From 23 to 25 takes two steps, so the money is the sum of both steps' XP, with no XP left
    // over.
    EXPECT_EQ(Saved(PlayerWallet::kMoneyKey), PlayerWallet::GetXpToNextLevel(23) + PlayerWallet::GetXpToNextLevel(24));
    EXPECT_EQ(Saved(PlayerWallet::kXpKey), 0);
}

TEST_F(CheatControllerTest, WithoutAWalletNothingChangesNotEvenTheBook) {
    auto first = Page("first", {Ring(0, 0, 0, 0)});
    BuildBook({first});
    ASSERT_TRUE(DebugConsole::Run("Game/Unlock all"));
    EXPECT_EQ(first->RingUnlocks(), 0);
    EXPECT_EQ(first->RingCollects(), 0);
    EXPECT_FALSE(DataSave::Exist(PlayerWallet::kLevelKey));
}

TEST_F(CheatControllerTest, TheCommandHasItsPathAndNoVariables) {
    EXPECT_EQ(DebugConsole::Paths(), std::vector<std::string>{"Game/Unlock all"});
}

} // namespace
} // namespace GameTests
