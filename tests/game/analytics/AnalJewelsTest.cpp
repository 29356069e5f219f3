/*
 * Checks the analytics the game sends: which events its moments produce, with which parameters and
 * in which order, and the play time that the scene component adds up. The event tests call static
 * methods and read what reached the social provider; the scene tests add the component over the
 * facade and step frames. The phase, the upgrade count and the total time are static or saved
 * state shared by all calls, so each test clears them before and after.
 */
#include "game/analytics/AnalJewels.h"

#include "backend/hooks/RequestHooks.h"
#include "backend/save/DataSave.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "tests/monetization/analytics/VocabularyFixture.h"
#include "tests/monetization/facade/FacadeFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;
using ::testing::ElementsAre;
using Platform::Facebook::AppEventParameters;
using Tirvane::AnalJewels;
using Vorbex::Services::CustomUserData::DataSave;

// Clears the saved values together with the class's static state. Clearing only one of them could
// let an upgrade count or play time from one test show up in the next.
void ResetGameSaves() {
    DataSave::ResetForTests();
    Vorbex::Services::DevTools::Request::RequestHooks::ResetForTests();
    AnalJewels::ResetForTests();
}

// What the game's moments send, seen through the social provider's app events.
class AnalJewelsEventsTest : public MonetizationTests::VocabularyFixture {
protected:
    void SetUp() override {
        VocabularyFixture::SetUp();
        ResetGameSaves();
    }
    void TearDown() override {
        // Game state goes first, while the services of the base fixture are still up.
        ResetGameSaves();
        VocabularyFixture::TearDown();
    }
};

TEST_F(AnalJewelsEventsTest, AGameplayPhaseReportsTheRememberedIndexTheFlagAndItsDuration) {
    AnalJewels::StartGameplayPhase(3);
    // Thirty frames at 60 a second give the 0.5 s expected as the duration.
    Frames(30);
    AnalJewels::EndGameplayPhase(true);
    auto sent = DeliveredOne();
    EXPECT_EQ(sent.key, "gameplay phase");
    EXPECT_EQ(sent.value, 1.0f);
    // Stops the test before the indexed reads below; parameters are compared by position, so their
    // order is part of what is checked.
    ASSERT_EQ(sent.parameters.size(), 3u);
    EXPECT_EQ(sent.parameters[0], (std::pair{"phase index"s, Platform::Facebook::AppEventValue(3)}));
    EXPECT_EQ(sent.parameters[1], (std::pair{"success"s, Platform::Facebook::AppEventValue(true)}));
    EXPECT_EQ(sent.parameters[2].first, "duration");
    // Reading the value as a float also checks its type, and the tolerance takes up the rounding
    // of the summed frame times.
    EXPECT_NEAR(std::get<float>(sent.parameters[2].second), 0.5f, 1e-3f);

    // Without a new start, the last phase is reported again.
    AnalJewels::EndGameplayPhase(false);
    sent = DeliveredOne();
    EXPECT_EQ(sent.parameters[0].second, Platform::Facebook::AppEventValue(3));
    EXPECT_EQ(sent.parameters[1].second, Platform::Facebook::AppEventValue(false));
}

TEST_F(AnalJewelsEventsTest, RingBookAndStoreEventsCarryTheSavedPlayTime) {
    // A known total, so the time in the ring and page events can be compared exactly. The two
    // store events below carry only their own value, without the time.
    AnalJewels::SetTotalGameTime(12.5f);
    AnalJewels::UnlockRing("page", 2);
    AnalJewels::CollectRing("page", 4);
    AnalJewels::CanCollectPage("page");
    AnalJewels::CollectPage("other");
    AnalJewels::OpenShop(true);
    AnalJewels::CloseShop(7.25f);
    // Collected once after all six calls, so the order of the calls is checked as well.
    const auto sent = Delivered();
    // " (all)": sent as game-play events.
    ASSERT_THAT(Keys(sent), ElementsAre("BOOKING_RING_UNLOCK (all)", "BOOKING_RING_COLLECT (all)",
                                        "BOOKING_PAGE_UNLOCK (all)", "BOOKING_PAGE_COLLECT (all)", "open store (all)",
                                        "close store (all)"));
    EXPECT_EQ(sent[0].parameters, (AppEventParameters{{"time", 12.5f}, {"page name", "page"s}, {"ring index", 2}}));
    EXPECT_EQ(sent[1].parameters, (AppEventParameters{{"time", 12.5f}, {"page name", "page"s}, {"ring index", 4}}));
    EXPECT_EQ(sent[2].parameters, (AppEventParameters{{"time", 12.5f}, {"page name", "page"s}}));
    EXPECT_EQ(sent[3].parameters, (AppEventParameters{{"time", 12.5f}, {"page name", "other"s}}));
    EXPECT_EQ(sent[4].parameters, (AppEventParameters{{"upgrade available", true}}));
    EXPECT_EQ(sent[5].parameters, (AppEventParameters{{"duration", 7.25f}}));
}

TEST_F(AnalJewelsEventsTest, AStoreUpgradeCountsItselfAndIsSaved) {
    using Currency = AnalJewels::Currency;
    AnalJewels::BuyStoreUpgrade("Shelf", Currency::CASH);
    // The count goes up before the event is sent, so the first upgrade reports 1, and the same
    // number is already in the saved game.
    EXPECT_EQ(AnalJewels::StoreUpgradeCount(), 1);
    EXPECT_EQ(DataSave::Get<std::int32_t>(AnalJewels::kStoreUpgradeCountKey, 0), 1);
    auto sent = DeliveredOne();
    EXPECT_EQ(sent.key, "Upgrade store module");
    ASSERT_EQ(sent.parameters.size(), 4u);
    EXPECT_EQ(sent.parameters[1], (std::pair{"name"s, Platform::Facebook::AppEventValue("Shelf"s)}));
    EXPECT_EQ(sent.parameters[2].first, "currency");
    EXPECT_EQ(sent.parameters[3], (std::pair{"upgrade count"s, Platform::Facebook::AppEventValue(1)}));

    AnalJewels::BuyStoreUpgrade("Counter", Currency::RWD);
    sent = DeliveredOne();
    // There is one counter for all upgrades: a different name and currency still continue from 1
    // to 2.
    EXPECT_EQ(sent.parameters[3].second, Platform::Facebook::AppEventValue(2));
}

TEST_F(AnalJewelsEventsTest, AGameStartsInClassicAndEndsCompleteOnlyWithFivePoints) {
    // One finished game. Completion is the share of five points in percent: 3 points give 3 × 100
    // / 5 = 60, and any score below five listed here is a failure.
    struct Case {
        std::int32_t points;
        const char* status;
        std::int32_t completion;
    };
    for (const Case& c : {Case{5, "COMPLETE", 100}, Case{3, "FAIL", 60}, Case{0, "FAIL", 0}}) {
        SCOPED_TRACE(c.points);
        AnalJewels::StartGame(7);
        auto sent = Delivered();
        // More than one event may be sent; only the first is checked, so the list must not be
        // empty.
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0].key, "start game");
        EXPECT_EQ(sent[0].parameters[0], (std::pair{"mode"s, Platform::Facebook::AppEventValue("classic"s)}));
        EXPECT_EQ(sent[0].parameters[1], (std::pair{"level"s, Platform::Facebook::AppEventValue(7)}));

        AnalJewels::EndGame(c.points);
        EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "completion_status:"s + c.status));
        // Holds only what was sent since the last collection, so the end event comes first and not
        // the start event again.
        sent = Delivered();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0].key, "end game");
        const AppEventParameters& end = sent[0].parameters;
        // The highest index read below is 5, so at least six parameters are needed.
        ASSERT_GE(end.size(), 6u);
        EXPECT_EQ(end[1].second, Platform::Facebook::AppEventValue(0.0f));
        EXPECT_EQ(end[2].second, Platform::Facebook::AppEventValue(std::string(c.status)));
        EXPECT_EQ(end[4].second, Platform::Facebook::AppEventValue("NONE"s));
        EXPECT_EQ(end[5].second, Platform::Facebook::AppEventValue(c.completion));
    }
}

// The scene's analytics component over the facade, the store answering and ads simulated.
class AnalJewelsSceneTest : public MonetizationTests::FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        ResetGameSaves();
    }
    void TearDown() override {
        ResetGameSaves();
        FacadeFixture::TearDown();
    }
};

TEST_F(AnalJewelsSceneTest, WakingPacesInterstitialsAtFortySecondsAndStartsTheServices) {
    // Adding the component is enough: the interval is set and the purchase service has begun
    // before any frame runs.
    Engine::GameObject::Create("Analytics")->AddComponent<AnalJewels>();
    EXPECT_EQ(Vorbex::Services::Monetization::MonetizationConfig::Instance()->Ads()->MinimumTime(), 40);
    ASSERT_TRUE(StorePurchasing::IsInitializePending()) << "the purchase service was started";
    // The start stays pending until the store answers; the two frames let the facade pick the
    // answer up.
    StorePurchasing::FinishInitialize();
    Frames(2);
    EXPECT_TRUE(Facade()->IsCorrectlyInit());
}

TEST_F(AnalJewelsSceneTest, PlayTimeIsAddedAboutOnceASecond) {
    AnalJewels::SetTotalGameTime(100.0f);
    Engine::GameObject::Create("Analytics")->AddComponent<AnalJewels>();
    Frames(55);
    // 55 frames are about 0.92 s, short of a full second, so the total is exactly unchanged.
    EXPECT_EQ(AnalJewels::TotalGameTime(), 100.0f);
    Frames(10);
    // After 65 frames one step has been added. It is as long as the time that really passed, which
    // can run a frame (about 0.017 s) past the second, hence the tolerance.
    EXPECT_NEAR(AnalJewels::TotalGameTime(), 101.0f, 0.02f);
    Frames(50);
    EXPECT_NEAR(AnalJewels::TotalGameTime(), 101.0f, 0.02f);
    Frames(10);
    // 125 frames are about 2.08 s, so a second step is in; the tolerance doubles because each step
    // may overshoot by a frame.
    EXPECT_NEAR(AnalJewels::TotalGameTime(), 102.0f, 0.04f);
    // Scaled time: a paused game adds nothing.
    Engine::Time::SetTimeScale(0.0f);
    // Two seconds of frames would add two more steps if real time were counted.
    Frames(120);
    EXPECT_NEAR(AnalJewels::TotalGameTime(), 102.0f, 0.04f);
}

} // namespace
