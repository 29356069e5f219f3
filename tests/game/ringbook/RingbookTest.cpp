/*
 * Follows jewels through the collection book, from matching a page entry to collecting it and
 * claiming the page's reward. AddRing sets a bit in the page's unlock mask, opening or turning to
 * a page collects what is unlocked there, and CollectPage pays once the page is complete. Progress
 * lives in saved values named after the page, so tests that need earlier progress write them
 * before BuildBook. The results are read from the masks, the book's widgets, the wallet values and
 * the recorded events. The last tests read page settings from text and check the shipped pages
 * against the upgrade tables.
 */
#include "game/utils/BigIntFormatter.h"
#include "tests/game/ringbook/BookFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

namespace GameTests {
namespace {

using ::testing::ElementsAre;

class RingbookTest : public BookFixture {
protected:
    void SetUp() override {
        BookFixture::SetUp();
        BuildWallet({0, 0, 2, 5, 8, 12, 17}, {0, 1, 4, 7, 10, 13, 16, 20}, {0, 3, 6, 11});
    }

    // Three entries, two of them rings and one a necklace.
    static std::vector<RingData> ThreeRings() { return {Ring(0, 0, 0, 0), Ring(5, 4, 2, 1), Ring(1, 6, 5, 3)}; }

    // Falls back to 0 when no money has been saved yet.
    static std::int32_t Money() { return DataSave::Get<std::int32_t>(PlayerWallet::kMoneyKey, 0); }
};

// Entry n of a page owns bit n of its masks, so unlocking entry 1 of three gives 0b010. The match
// needs gem, shape and metal together, and unlocking leaves the collect mask alone.
TEST_F(RingbookTest, ABookOrderUnlocksExactlyTheEntryEqualToTheJewel) {
    auto page = Page("first", ThreeRings());
    BuildBook({page});
    Frame();
    EXPECT_FALSE(book->_notificationBttn->ActiveSelf());

    // Same gem, other metal: no entry.
    book->AddRing(Jewel(Ring(5, 4, 2, 2)));
    EXPECT_EQ(page->RingUnlocks(), 0);
    book->AddRing(Jewel(Ring(5, 4, 2, 1)));
    EXPECT_EQ(page->RingUnlocks(), 0b010);
    EXPECT_EQ(page->RingCollects(), 0);
    EXPECT_EQ(DataSave::Get<std::int32_t>("PAGE_first_UNLOCKS"), 0b010);
    EXPECT_EQ(book->_unlockedRingCount, 1);
    EXPECT_THAT(BookEvents(), ElementsAre(Event{"BOOKING_RING_UNLOCK", "first", 1}));
    // No Frame call stands between AddRing and this line, so the button must appear as part of
    // adding the jewel.
    EXPECT_TRUE(book->_notificationBttn->ActiveSelf());
}

// The search ends at the first equal entry in page order, even when that entry is already
// unlocked. The copy on the second page is therefore out of reach.
TEST_F(RingbookTest, OneCombinationOnTwoPagesAlwaysUnlocksTheEarlierPagesEntry) {
    auto first = Page("first", {Ring(0, 0, 0, 0), Ring(2, 3, 1, 0)});
    auto second = Page("second", {Ring(2, 3, 1, 0)});
    BuildBook({first, second});
    book->AddRing(Jewel(Ring(2, 3, 1, 0)));
    book->AddRing(Jewel(Ring(2, 3, 1, 0)));
    EXPECT_EQ(first->RingUnlocks(), 0b10);
    EXPECT_EQ(second->RingUnlocks(), 0);
    // The counter rises with every matching jewel, not with newly set bits: two adds give 2 while
    // the mask holds one bit.
    EXPECT_EQ(book->_unlockedRingCount, 2);
    EXPECT_THAT(BookEvents(),
                ElementsAre(Event{"BOOKING_RING_UNLOCK", "first", 1}, Event{"BOOKING_RING_UNLOCK", "first", 1}));
}

TEST_F(RingbookTest, OpeningCollectsEveryUnlockedEntryLastFirstAndReportsThePageEachTime) {
    // Saved before BuildBook, because the book counts waiting entries from the saved masks as it
    // is set up.
    DataSave::Set<std::int32_t>("PAGE_first_UNLOCKS", 0b111);
    // One unlocked and one locked entry on the next page.
    DataSave::Set<std::int32_t>("PAGE_second_UNLOCKS", 0b01);
    auto first = Page("first", ThreeRings(), 1500);
    auto second = Page("second", {Ring(3, 1, 0, 2), Ring(4, 2, 6, 0)});
    BuildBook({first, second});
    // Three entries on the first page plus one on the second are unlocked and not yet collected.
    EXPECT_EQ(book->_unlockedRingCount, 4);

    book->OpenBook();
    EXPECT_EQ(first->RingCollects(), 0b111);
    // Collecting runs from the highest index down. The page event follows every entry because the
    // whole page is already unlocked, even while entries 1 and 0 still wait to be collected. Its
    // index -1 means that no single entry is concerned.
    EXPECT_THAT(BookEvents(), ElementsAre(Event{"BOOKING_RING_COLLECT", "first", 2}, Event{"BOOKING_PAGE_UNLOCK", "first", -1},
                                          Event{"BOOKING_RING_COLLECT", "first", 1}, Event{"BOOKING_PAGE_UNLOCK", "first", -1},
                                          Event{"BOOKING_RING_COLLECT", "first", 0}, Event{"BOOKING_PAGE_UNLOCK", "first", -1}));
    // 4 - 3 = 1: the entry on the second page waits until that page is shown.
    EXPECT_EQ(book->_unlockedRingCount, 1);
    EXPECT_FALSE(book->_mainCamera->Enabled());
    EXPECT_TRUE(book->_bookCamera->Enabled());
    EXPECT_TRUE(book->_bookCanvasGroup->BlocksRaycasts());
    EXPECT_EQ(book->_titleField->Term(), "Book page/first title");
    EXPECT_EQ(book->_pageNumber->GetText(), "1 / 2");
    EXPECT_EQ(book->_currentCollectedRingCountField->GetText(), "3 / 3");
    EXPECT_EQ(book->_priceFields[0]->GetText(), Tirvane::Utils::BigIntFormatter::Format(1500));
    // One character per state of the page's reward button: 100 while the page is incomplete, 010
    // when the reward can be taken, 001 once it has been.
    EXPECT_EQ(CollectButtons(), "010");
    // The first page has no previous one, so its back arrow is hidden; the last page hides the
    // forward arrow in the same way.
    EXPECT_FALSE(book->_arrows[0]->ActiveSelf());
    EXPECT_TRUE(book->_arrows[1]->ActiveSelf());
    // Collected slots: uncovered, the part of their jewel type, no buttons.
    const auto& necklace = *book->ringSlotBehaviours[2];
    EXPECT_FALSE(necklace._unknownSceneObject->ActiveSelf());
    EXPECT_FALSE(necklace._jewelTypeHolders[0]->ActiveSelf());
    EXPECT_TRUE(necklace._jewelTypeHolders[1]->ActiveSelf());
    EXPECT_FALSE(necklace._collectBttnSceneObject->ActiveSelf());
    EXPECT_EQ(necklace._rockImgs[0]->GetSprite(), book->GetGemSprite(Tirvane::RockGenerator::GemType::ROUND,
                                                                  Tirvane::RockGenerator::RockMaterial::ROSE));
    EXPECT_EQ(necklace._ringImgs[0]->GetSprite(), book->GetRingSprite(5, 3));
    EXPECT_TRUE(book->ringSlotBehaviours[0]->_jewelTypeHolders[0]->ActiveSelf());

    book->NextPage();
    // BookEvents returns what was recorded since it was last read, so the first page's events are
    // gone. No page event follows here, as entry 1 is still locked.
    EXPECT_THAT(BookEvents(), ElementsAre(Event{"BOOKING_RING_COLLECT", "second", 0}));
    EXPECT_EQ(second->RingCollects(), 0b01);
    EXPECT_EQ(book->_unlockedRingCount, 0);
    EXPECT_EQ(book->_pageNumber->GetText(), "2 / 2");
    EXPECT_EQ(book->_currentCollectedRingCountField->GetText(), "1 / 2");
    EXPECT_EQ(CollectButtons(), "100");
    EXPECT_TRUE(book->_arrows[0]->ActiveSelf());
    EXPECT_FALSE(book->_arrows[1]->ActiveSelf());
    // The locked entry stays covered.
    EXPECT_TRUE(book->ringSlotBehaviours[1]->_unknownSceneObject->ActiveSelf());
    EXPECT_FALSE(book->ringSlotBehaviours[1]->_collectBttnSceneObject->ActiveSelf());
    Frame();
    EXPECT_FALSE(book->_notificationBttn->ActiveSelf());

    book->PreviousPage();
    // Returning to a page whose entries are already collected must not collect or report them
    // again.
    EXPECT_TRUE(BookEvents().empty());
    EXPECT_EQ(book->_pageNumber->GetText(), "1 / 2");
    book->CloseBook();
    EXPECT_TRUE(book->_mainCamera->Enabled());
    EXPECT_FALSE(book->_bookCamera->Enabled());
    EXPECT_FALSE(book->_bookCanvasGroup->BlocksRaycasts());
}

TEST_F(RingbookTest, ACompletedPagePaysItsRewardOnce) {
    Save(100, 0, 0);
    DataSave::Set<std::int32_t>("PAGE_first_UNLOCKS", 0b111);
    // Both masks are full, so opening the book has nothing left to collect and the page goes
    // straight to its claimable state.
    DataSave::Set<std::int32_t>("PAGE_first_COLLECTS", 0b111);
    auto first = Page("first", ThreeRings(), 60);
    BuildBook({first});
    EXPECT_EQ(book->_unlockedRingCount, 0);
    book->OpenBook();
    EXPECT_EQ(CollectButtons(), "010");
    EXPECT_TRUE(BookEvents().empty());

    book->CollectPage();
    // The reward of 60 is added to the 100 saved above, and the same amount goes to experience.
    EXPECT_EQ(Money(), 160);
    EXPECT_EQ(DataSave::Get<std::int32_t>(PlayerWallet::kXpKey), 60);
    EXPECT_TRUE(DataSave::Get<bool>("PAGE_first_COLLECTED"));
    EXPECT_EQ(CollectButtons(), "001");
    EXPECT_TRUE(book->_collectFx->IsPlaying());
    EXPECT_THAT(BookEvents(), ElementsAre(Event{"BOOKING_PAGE_COLLECT", "first", -1}));
    EXPECT_FALSE(log->Contains("CAN'T COLLECT PAGE !"));

    // The second claim must be refused by the saved COLLECTED flag: the masks are still full and
    // would allow it.
    book->CollectPage();
    EXPECT_TRUE(log->Contains("CAN'T COLLECT PAGE !"));
    // Lets frames pass before the money is read again, so that a payment spread over time or made
    // late would show up.
    Frames(20);
    EXPECT_EQ(Money(), 160);
    EXPECT_EQ(CollectButtons(), "001");
    EXPECT_TRUE(BookEvents().empty());
}

TEST_F(RingbookTest, AnIncompletePageCannotBeCollected) {
    Save(100, 0, 0);
    BuildBook({Page("first", ThreeRings())});
    book->OpenBook();
    book->CollectPage();
    EXPECT_TRUE(log->Contains("CAN'T COLLECT PAGE !"));
    EXPECT_EQ(Money(), 100);
    // The default covers a flag that was not written, which is the expected outcome of a refused
    // claim.
    EXPECT_FALSE(DataSave::Get<bool>("PAGE_first_COLLECTED", false));
    EXPECT_EQ(CollectButtons(), "100");
}

// CollectRing acts on ringToCollectIndex. A locked entry is refused with a log line and no change;
// after the unlock, the same index succeeds.
TEST_F(RingbookTest, TheTestCollectTakesOnlyACollectableEntry) {
    auto first = Page("first", ThreeRings());
    BuildBook({first});
    book->OpenBook();
    book->ringToCollectIndex = 1;
    book->CollectRing();
    EXPECT_TRUE(log->Contains("CAN'T COLLECT RING !"));
    EXPECT_EQ(first->RingCollects(), 0);

    // The book is already open, so this entry is unlocked without being collected; opening or
    // turning to a page is what collects by itself.
    book->AddRing(Jewel(Ring(5, 4, 2, 1)));
    book->CollectRing();
    EXPECT_EQ(first->RingCollects(), 0b010);
    EXPECT_EQ(book->_unlockedRingCount, 0);
    EXPECT_THAT(BookEvents(), ElementsAre(Event{"BOOKING_RING_UNLOCK", "first", 1}, Event{"BOOKING_RING_COLLECT", "first", 1}));
}

TEST_F(RingbookTest, TheSlotButtonCollectsItsEntryOfThePageShown) {
    auto first = Page("first", ThreeRings());
    BuildBook({first});
    book->OpenBook();
    book->AddRing(Jewel(Ring(1, 6, 5, 3)));
    // Slot 2 stands for entry 2 of the page shown, so its click sets bit 2, which is 0b100.
    book->ringSlotBehaviours[2]->ClickCollect();
    EXPECT_EQ(first->RingCollects(), 0b100);
    EXPECT_EQ(book->_currentCollectedRingCountField->GetText(), "1 / 3");
    EXPECT_THAT(BookEvents(), ElementsAre(Event{"BOOKING_RING_UNLOCK", "first", 2}, Event{"BOOKING_RING_COLLECT", "first", 2}));
}

TEST_F(RingbookTest, PagesAreReadFromTheirSettingsAssets) {
    const auto page = RingPageData::FromAssetText(
        R"({"displayName": "Classics", "_pageName": "CLASSIC", "_isVip": true, "_totalReward": 750,
            "_ringDatas": [{"_rockMaterialIndex": 5, "_gemTypeIndex": 4, "_ringShape": 2, "_ringMaterial": 1}, {}]})");
    // The checks below dereference the page, so a failed read has to end the test here.
    ASSERT_TRUE(page);
    EXPECT_EQ(page->displayName, "Classics");
    EXPECT_EQ(page->PageName(), "CLASSIC");
    EXPECT_TRUE(page->IsVip());
    EXPECT_EQ(page->RewardValue(), 750);
    ASSERT_EQ(page->_ringDatas.size(), 2u);
    EXPECT_TRUE(page->_ringDatas[0].IsValidRing(Tirvane::RockGenerator::RockMaterial::RUBY,
                                                Tirvane::RockGenerator::GemType::OVAL, 2, 1));
    // Fields left out of an entry read as 0, so an empty object is a valid entry: rock 0, cut 0,
    // shape 0, metal 0.
    EXPECT_TRUE(page->_ringDatas[1].IsValidRing(Tirvane::RockGenerator::RockMaterial::AMETHYST,
                                                Tirvane::RockGenerator::GemType::CUSHION, 0, 0));
    // Valid JSON whose root is not an object yields no page.
    EXPECT_FALSE(RingPageData::FromAssetText("[1, 2]"));
}

// The masks have 32 bits and an index is taken modulo 32. Index 33 falls on bit 1, so 0x80000000
// becomes 0x80000002 and entry 1 counts as unlocked.
TEST_F(RingbookTest, EntryBitsWrapAtThirtyTwo) {
    auto page = Page("wide", {});
    page->UnlockRing(31);
    // Bit 31 is the sign bit, so the stored mask is negative; the cast lets the expected value be
    // written in hexadecimal.
    EXPECT_EQ(page->RingUnlocks(), static_cast<std::int32_t>(0x80000000u));
    page->UnlockRing(33);
    EXPECT_EQ(page->RingUnlocks(), static_cast<std::int32_t>(0x80000002u));
    EXPECT_TRUE(page->IsRingUnlocked(1));
    EXPECT_TRUE(page->CanCollectRing(1));
    EXPECT_FALSE(page->CanUnlockRing(1));
    page->CollectRing(1);
    EXPECT_FALSE(page->CanCollectRing(1));
    // A page without entries is complete at once.
    EXPECT_TRUE(page->CanCollectPage());
}

// The shipped pages: regular and VIP, each entry one the orders of its kind can offer once the shop levels unlock
// its options, and no combination twice (a second one could never be unlocked).
TEST_F(RingbookTest, ShippedPagesHoldEachCombinationOnce) {
    // Has to come first: the book component and the Load calls below look for their assets under
    // this path.
    Engine::Settings::Set("assets-path", std::string(JEWEL_SOURCE_DIR) + "/assets");
    auto shipped = Engine::GameObject::Create("Shipped book")->AddComponent<RingbookManager>();
    const auto cuts = Tirvane::Upgrades::UpgradeData::Load(Tirvane::Upgrades::UpgradeData::kGemCutsPath);
    const auto shapes = Tirvane::Upgrades::UpgradeData::Load(Tirvane::Upgrades::UpgradeData::kShapesPath);
    const auto metals = Tirvane::Upgrades::UpgradeData::Load(Tirvane::Upgrades::UpgradeData::kMetalsPath);
    ASSERT_TRUE(cuts && shapes && metals);
    ASSERT_GE(shipped->_ringPageDatas.size(), 3u);
    std::set<std::tuple<int, int, int, int>> combinations;
    std::set<std::string> names;
    int vipPages = 0;
    for (const auto& page : shipped->_ringPageDatas) {
        SCOPED_TRACE(page->PageName());
        // insert reports false for a repeated name. Names are part of the saved keys, so two pages
        // sharing one would share their progress.
        EXPECT_TRUE(names.insert(page->PageName()).second);
        EXPECT_FALSE(page->displayName.empty());
        EXPECT_GT(page->RewardValue(), 0);
        EXPECT_FALSE(page->_ringDatas.empty());
        // An entry past the size of the mask would share its bit with an earlier entry, so a page
        // must stay within the limit.
        EXPECT_LE(page->_ringDatas.size(), RingPageData::kMaxRings);
        vipPages += page->IsVip() ? 1 : 0;
        for (const auto& ring : page->_ringDatas) {
            // Tests both directions: a VIP page holds VIP rocks and a regular page holds none of
            // them.
            EXPECT_EQ(ring._rockMaterialIndex >= Tirvane::RockGenerator::VIP_INDEX, page->IsVip());
            EXPECT_LE(ring._rockMaterialIndex, 12);
            // The cast turns a negative index into a huge one, so this single comparison rejects
            // both ends.
            EXPECT_LT(static_cast<std::size_t>(ring._gemTypeIndex), cuts->levelMilestones.size());
            EXPECT_LT(static_cast<std::size_t>(ring._ringShape), shapes->levelMilestones.size());
            EXPECT_LT(static_cast<std::size_t>(ring._ringMaterial), metals->levelMilestones.size());
            EXPECT_TRUE(combinations
                            .insert({ring._rockMaterialIndex, ring._gemTypeIndex, ring._ringShape, ring._ringMaterial})
                            .second);
            EXPECT_NE(shipped->GetGemSprite(ring._gemType(), ring._rockMaterial()), nullptr);
            EXPECT_NE(shipped->GetRingSprite(ring._ringShape, ring._ringMaterial), nullptr);
        }
    }
    // Together with the next line this demands at least one VIP page and at least one regular
    // page.
    EXPECT_GT(vipPages, 0);
    EXPECT_LT(vipPages, static_cast<int>(shipped->_ringPageDatas.size()));
}

} // namespace
} // namespace GameTests
