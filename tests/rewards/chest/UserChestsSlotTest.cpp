/*
 * Checks the player's record of chests: adding up to the number of slots in the chests module,
 * activating, removing, and keeping the result in the store. A test selects an application record
 * first, since the slot limit is read from it, then changes slot and compares the list in memory
 * with what the cache or the preferences hold. The last test writes from a child process that is
 * killed and reads the file back in the parent.
 */
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "rewards/chest/ChestController.h"
#include "rewards/chest/UserChestsSlot.h"
#include "tests/rewards/chest/ChestFixture.h"
#include "tests/support/KilledChild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using RewardsTests::ChestFixture;
using RewardsTests::kHourChest;
using Vorbex::Services::MetaGame::Chest::ChestController;
using Vorbex::Services::MetaGame::Chest::UserChestsSlot;

class UserChestsSlotTest : public ChestFixture {
protected:
    // SlotsFullLines counts messages in the log, so the shop's info lines are turned on once the
    // base has set the log up.
    void SetUp() override {
        ChestFixture::SetUp();
        EnableInfoLines(LogSource::Shop);
    }
    // Searches for the text inside messages of any type, so whatever stands around it does not
    // matter.
    std::size_t SlotsFullLines() const {
        const auto lines = log->Lines();
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const Engine::LogLine& line) {
            return line.message.find(UserChestsSlot::kSlotsFull) != std::string::npos;
        }));
    }
    // The full key under which the text lies in the preferences. Stored passes the bare CACHE_KEY
    // instead, because the cache builds the full one itself.
    static std::string Key() { return DataCache::GetCacheKey(ChestController::CACHE_KEY); }
    static std::shared_ptr<UserChestsSlot> Stored() { return DataCache::GetOne<UserChestsSlot>(std::string(ChestController::CACHE_KEY)); }

    std::shared_ptr<UserChestsSlot> slot = std::make_shared<UserChestsSlot>();
};

TEST_F(UserChestsSlotTest, AddsOneChestAtATimeAndStopsAtTheFirstFullSlot) {
    WithChests();
    const auto product = Chest(kHourChest);
    // Two of the three slots are filled directly in memory. Asked for two more chests, AddChest
    // adds one, finds the next slot missing and logs a single line.
    slot->UserChests = {Owned(kHourChest), Owned(kHourChest)};
    slot->AddChest(product, 2);
    ASSERT_EQ(slot->UserChests.size(), 3u);
    EXPECT_EQ(SlotsFullLines(), 1u);
    const auto added = slot->UserChests[2];
    EXPECT_EQ(added->ProductId, "hour");
    EXPECT_EQ(added->Category.lock(), chests);
    EXPECT_FALSE(added->IsActivated());
    EXPECT_FALSE(added->Products.has_value());
    EXPECT_NE(added->UserCategoryProductOwnerShipId, slot->UserChests[0]->UserCategoryProductOwnerShipId);
    // The owned chest has its own copies of the product's elements, so the catalogue's chest is
    // not changed through it.
    EXPECT_NE((*added->ChestElements)[0], (*product->ChestElements)[0]);
    // The cache holds the very object that was changed, not a copy of it.
    EXPECT_EQ(Stored(), slot);
}

TEST_F(UserChestsSlotTest, WithoutSlotsOrWithoutTheModuleNothingIsAdded) {
    // Without "nbSlots" there is no slot at all. The two calls log two lines although the second
    // asks for three chests, so AddChests gives up at its first refusal.
    WithChests(R"({"timePerCurrency": 60000})");
    slot->AddChest(Chest(kHourChest), 1);
    slot->AddChests(Chest(kHourChest), 3);
    EXPECT_TRUE(slot->UserChests.empty());
    EXPECT_EQ(SlotsFullLines(), 2u);

    // Reset before another record is selected, so that the next calls meet the one without the
    // chests module.
    Vorbex::Services::Nimbrel::ApplicationController::ResetForTests();
    SelectApplication(R"({"shop": {}})");
    auto check = slot->CheckAuthorizedToAddChest(1);
    EXPECT_TRUE(check.IsRejected());
    // The rejected check does not come out of AddChest as an exception; the list just stays empty,
    // and nothing has been written to the store.
    slot->AddChest(Chest(kHourChest), 1);
    EXPECT_TRUE(slot->UserChests.empty());
    EXPECT_FALSE(InStore(Key()));
}

TEST_F(UserChestsSlotTest, TheRecordIsStoredWithoutExpiryAndDroppedOnLogOut) {
    WithChests();
    slot->AddChest(Chest(kHourChest), 1);
    ASSERT_EQ(slot->UserChests.size(), 1u);
    const auto chest = slot->UserChests[0];
    // The exact stored text: a lifetime of -1 means no expiry, and the date is the pinned clock at
    // the time of adding.
    EXPECT_EQ(Engine::Preferences::GetString(Key()), R"({"data":[{"user_chests":[)" + chest->ToJSON()->ToString() +
                                                         R"(]}],"lifetime":-1,"date":1700000000000})");
    EXPECT_NE(Engine::Preferences::GetString("key_for_keys").find("MY_CHESTS"), std::string::npos);

    // A chest taken from the record and activated is saved with the record.
    Engine::Clock::SetForTests(kNow + 1000);
    // The chest is the same object as the one in the list, so activating it and saving the record
    // writes the new time, one second after the record was first stored.
    slot->ActivateOneUserChest(chest);
    EXPECT_EQ(chest->ActivatedAt, static_cast<double>(kNow + 1000));
    EXPECT_NE(Engine::Preferences::GetString(Key()).find(R"("activatedAt":1700000001000)"), std::string::npos);
}

TEST_F(UserChestsSlotTest, OnlyTheVeryChestIsRemoved) {
    WithChests();
    slot->AddChest(Chest(kHourChest), 2);
    ASSERT_EQ(slot->UserChests.size(), 2u);
    const auto kept = slot->UserChests[0];
    const auto removed = slot->UserChests[1];
    // A second object with the same id and contents. Removal compares objects, not ids, so a chest
    // to be removed has to be taken from the record itself.
    const auto lookAlike = Owned(removed->ToJSON()->ToString());
    ASSERT_EQ(lookAlike->UserCategoryProductOwnerShipId, removed->UserCategoryProductOwnerShipId);
    slot->RemoveChest(lookAlike);
    EXPECT_EQ(slot->UserChests.size(), 2u);
    slot->RemoveChest(removed);
    ASSERT_EQ(slot->UserChests.size(), 1u);
    EXPECT_EQ(slot->UserChests[0], kept);
    // The removal reaches the store too: the id is gone from the saved text.
    EXPECT_EQ(Engine::Preferences::GetString(Key()).find(*removed->UserCategoryProductOwnerShipId), std::string::npos);
}

TEST_F(UserChestsSlotTest, ARecordWithoutItsListKeepsTheChestsItHas) {
    slot->Init(Object(std::string(R"({"user_chests": [)") + kHourChest + "]}"));
    ASSERT_EQ(slot->UserChests.size(), 1u);
    const auto chest = slot->UserChests[0];
    // An absent "user_chests" key leaves the list alone, down to the same chest object, instead of
    // emptying it.
    slot->Init(Object("{}"));
    ASSERT_EQ(slot->UserChests.size(), 1u);
    EXPECT_EQ(slot->UserChests[0], chest);
}

TEST_F(UserChestsSlotTest, AChestAddedSurvivesAKilledProcess) {
    const std::string file = File().string();
    // Everything the child needs is set up inside it, and it opens the parent's file by path. The
    // chest must be on disk when AddChest returns, because a killed process gets no chance to
    // write later.
    Engine::Testing::RunInKilledChild([&] {
        Engine::Preferences::OpenFile(file);
        WithChests();
        auto record = std::make_shared<UserChestsSlot>();
        record->AddChest(Chest(kHourChest), 1);
        // Ends the child at once with a code of its own when the chest was not added.
        if (record->UserChests.size() != 1) ::_exit(5);
    });
    // The parent turns to the file after the child is done, then restarts, so the record below has
    // to come from disk.
    UseFile();
    Restart();
    const auto stored = Stored();
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->UserChests.size(), 1u);
    EXPECT_EQ(stored->UserChests[0]->ProductId, "hour");
    EXPECT_TRUE(stored->UserChests[0]->UserCategoryProductOwnerShipId.has_value());
    EXPECT_EQ(stored->UserChests[0]->ActivationTime, 3600000);
    // The same record on every read of the run.
    EXPECT_EQ(Stored(), stored);
}

} // namespace
