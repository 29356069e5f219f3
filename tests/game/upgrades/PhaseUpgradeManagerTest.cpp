/*
 * Tests how upgrade types are unlocked by shop level. A type is an index into a list of level
 * milestones, and the manager compares those with the saved level to answer queries, draw a random
 * unlocked type and set the buttons' lock states. Tests save a level first and then ask, since the
 * manager reads it from the save. Buttons are added only where a test needs them.
 */
#include "game/upgrades/PhaseUpgradeManager.h"

#include "engine/ui/Toggle.h"
#include "tests/game/wallet/WorkshopFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace GameTests {
namespace {

class PhaseUpgradeManagerTest : public WorkshopFixture {
protected:
    void SetUp() override {
        WorkshopFixture::SetUp();
        wallet = Engine::GameObject::Create("Wallet")->AddComponent<PlayerWallet>();
        // Type 0 opens at level 0, type 1 at level 2 and type 2 at level 5; several tests below
        // rely on these numbers.
        manager = MakeUpgrades("Cuts", {0, 2, 5});
        manager->_playerWallet = wallet;
    }

    // One button per milestone, each with a price text, an animator, a book mark and a toggle.
    void AddButtons() {
        for (std::size_t i = 0; i < manager->_upgradeData->levelMilestones.size(); ++i) {
            auto object = Engine::GameObject::Create("Button " + std::to_string(i));
            auto button = object->AddComponent<Tirvane::Upgrades::UpgradeBttnBehaviour>();
            button->_mainAnimator = object->AddComponent<Engine::Animator>();
            button->_priceFields = {object->AddComponent<Engine::Text>()};
            button->_bookIcon = Engine::GameObject::Create("Mark " + std::to_string(i));
            // Starts off, so a toggle found on later was switched by the manager. It sits on the
            // button's own object, where GetComponent looks.
            object->AddComponent<Engine::Toggle>()->SetIsOn(false);
            manager->_upgradeBttns.push_back(button);
        }
    }

    Engine::Ref<PhaseUpgradeManager> manager;
};

// Reaching a milestone is enough: level 2 opens the type at 2 and level 5 the type at 5. The same
// manager sees the second save without another Init.
TEST_F(PhaseUpgradeManagerTest, UnlockedFromTheSavedShopLevel) {
    Save(0, 0, 2);
    EXPECT_TRUE(manager->IsUnlocked(0));
    EXPECT_TRUE(manager->IsUnlocked(1));
    EXPECT_FALSE(manager->IsUnlocked(2));
    EXPECT_FALSE(manager->IsUpgradeAvailable(2));
    EXPECT_EQ(manager->GetLevelToXp(2), 5);
    Save(0, 0, 5);
    EXPECT_TRUE(manager->IsUnlocked(2));
}

TEST_F(PhaseUpgradeManagerTest, DrawsUniformlyAmongTheUnlocked) {
    Save(0, 0, 2);
    // The fixed seed makes the counts repeatable.
    Engine::Random::InitState(1234);
    std::array<int, 3> counts{};
    constexpr int kDraws = 4000;
    // at() throws on an index outside the three types, so a negative draw fails the test instead
    // of writing out of bounds.
    for (int i = 0; i < kDraws; ++i) ++counts.at(static_cast<std::size_t>(manager->GetRandomAvailableUpgradeIndex()));
    EXPECT_EQ(counts[2], 0);
    // Two open types share 4000 draws, about 2000 each. The margin of 200 is over six standard
    // deviations (about 32), so only a real bias fails.
    EXPECT_NEAR(counts[0], kDraws / 2, kDraws / 20);
    EXPECT_NEAR(counts[1], kDraws / 2, kDraws / 20);
}

// Zero is a fallback here, not an unlocked type: type 0 needs level 3. Callers can't take the
// result as proof of an unlock.
TEST_F(PhaseUpgradeManagerTest, DrawWithNothingUnlockedGivesZero) {
    manager->_upgradeData->levelMilestones = {3, 4};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(manager->GetRandomAvailableUpgradeIndex(), 0);
}

TEST_F(PhaseUpgradeManagerTest, TypeByLevelNamesTheFirstMatch) {
    // Level 2 occurs twice and gives the lower index, 1. Level 3 lies between milestones and gives
    // -1, so the match is exact and never rounds down.
    manager->_upgradeData->levelMilestones = {0, 2, 2, 5};
    const std::array<std::pair<std::int32_t, std::int32_t>, 5> cases{{{0, 0}, {2, 1}, {5, 3}, {3, -1}, {-1, -1}}};
    for (const auto& [level, type] : cases) EXPECT_EQ(manager->TryGetTypeByLevel(level), type) << level;
}

TEST_F(PhaseUpgradeManagerTest, RefreshShowsLevelsAndLockStates) {
    AddButtons();
    Save(0, 0, 2);
    // Init comes after the save because it draws the lock states from the level stored at that
    // moment.
    manager->Init();
    const char* states[] = {"unlocked", "unlocked", "locked"};
    const char* prices[] = {"0", "2", "5"};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& button = manager->_upgradeBttns[i];
        EXPECT_EQ(button->_priceFields[0]->GetText(), prices[i]);
        const auto& call = button->_mainAnimator->Calls().back();
        EXPECT_EQ(call.kind, Engine::AnimatorCall::Kind::CrossFade);
        EXPECT_EQ(call.name, states[i]);
        EXPECT_FLOAT_EQ(call.value, 0.1f);
    }
}

TEST_F(PhaseUpgradeManagerTest, OrderMarkAndSelection) {
    AddButtons();
    manager->ShowSelectionOrder(1);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(manager->_upgradeBttns[i]->_bookIcon->ActiveSelf(), i == 1) << i;
    // An index of -1 matches no button, which clears the mark left by the call before.
    manager->ShowSelectionOrder(-1);
    for (const auto& button : manager->_upgradeBttns) EXPECT_FALSE(button->_bookIcon->ActiveSelf());

    manager->Toggle(2);
    EXPECT_TRUE(manager->_upgradeBttns[2]->_mainAnimator->GetBool("selected"));
    EXPECT_TRUE(manager->_upgradeBttns[2]->GetComponent<Engine::Toggle>()->IsOn());
    EXPECT_FALSE(manager->_upgradeBttns[0]->GetComponent<Engine::Toggle>()->IsOn());

    // A button without price texts takes a price all the same.
    manager->_upgradeBttns[0]->_priceFields.clear();
    manager->_upgradeBttns[0]->SetPrice(9);
}

TEST_F(PhaseUpgradeManagerTest, MilestonesFromTheAsset) {
    Engine::Resources::Put(Tirvane::Upgrades::UpgradeData::kGemCutsPath, R"({"levelMilestones": [0, 0, 2, 5]})");
    const auto data = Tirvane::Upgrades::UpgradeData::Load(Tirvane::Upgrades::UpgradeData::kGemCutsPath);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->levelMilestones, (std::vector<std::int32_t>{0, 0, 2, 5}));
}

} // namespace
} // namespace GameTests
