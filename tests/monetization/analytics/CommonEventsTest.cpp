/*
 * Drives menu, session and session-time events through a running centre and checks what reaches
 * the social provider, in which order, and which events also go to the game-play list. Each call
 * of Delivered() starts where the previous one stopped, so every block of expectations covers just
 * the events sent since then. The session counter comes back from saved data, which lets one test
 * play two runs on one device. Times are compared exactly, so the clock has to be read close to
 * the event it is compared with.
 */
#include "monetization/analytics/CommonEvents.h"

#include "engine/settings/Application.h"
#include "engine/prefs/Preferences.h"
#include "foundation/json/JSONObject.h"
#include "tests/monetization/analytics/VocabularyFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using Vorbex::Services::ExternalServices::Analytics::CommonEvents;
using Vorbex::Tools::Plexa::GameTimer;
namespace Vocabulary = Vorbex::Services::ExternalServices::Analytics::Vocabulary;
using ::testing::ElementsAre;

class CommonEventsTest : public MonetizationTests::VocabularyFixture {};

TEST_F(CommonEventsTest, TheFirstMenuOfARunCountsTheSessionOnceAndSavesIt) {
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    CommonEvents::OpenMenu("shop");
    // Shop is still the last opened menu here, so this call first sends its close; that is why a
    // close stands between the two opens below.
    CommonEvents::OpenMenu("book");
    auto sent = Delivered();
    ASSERT_THAT(Keys(sent), ElementsAre("reachability (all)", "session count", "open menu (all)",
                                        "close menu (all)", "open menu (all)"));
    EXPECT_EQ(sent[0].parameters, (AppEventParameters{{"status", "ReachableViaLocalAreaNetwork"s}}));
    EXPECT_EQ(sent[1].value, 1.0f);
    EXPECT_TRUE(sent[1].parameters.empty());
    EXPECT_EQ(Vocabulary::LastUserProperty("session count"), 1);
    const auto saved = Saved(std::string(CommonEvents::CACHE_KEY));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->ToString(), R"({"sessionCount":1})");
    // Kept on logout: not among the keys a logout clears.
    EXPECT_EQ(Engine::Preferences::GetString("key_for_keys").find("COMMON_EVENTS_CACHEKEY"), std::string::npos);

    // The preferences outlive the restart, so the saved count of 1 is read back and becomes 2.
    Restart();
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    CommonEvents::Init();
    // A repeated Init in the same run sends no event and leaves the count at 2.
    CommonEvents::Init();
    sent = Delivered();
    ASSERT_THAT(Keys(sent), ElementsAre("reachability (all)", "session count"));
    EXPECT_EQ(sent[0].parameters, (AppEventParameters{{"status", "NotReachable"s}}));
    EXPECT_EQ(sent[1].value, 2.0f);
    EXPECT_EQ(CommonEvents::sessionCount(), 2);
}

TEST_F(CommonEventsTest, ClosingReportsTheTimeSinceTheLastOpenAndTheNextOpenClosesAgain) {
    CommonEvents::Init();
    // Drops the events of the first Init, so that index 0 below is the open.
    Delivered();
    const float opened = GameTimer::GetTime();
    CommonEvents::OpenMenu("shop");
    Frames(12);
    CommonEvents::CloseMenu("shop");
    const float firstClose = GameTimer::GetTime() - opened;
    Frames(12);
    CommonEvents::OpenMenu("book");
    // Measured from the same opening as the first close: closing by hand does not restart the
    // time.
    const float secondClose = GameTimer::GetTime() - opened;
    auto sent = Delivered();
    ASSERT_THAT(Keys(sent), ElementsAre("open menu (all)", "close menu (all)", "close menu (all)", "open menu (all)"));
    EXPECT_EQ(sent[0].parameters, (AppEventParameters{{"name", "shop"s}}));
    EXPECT_GT(firstClose, 0.0f);
    EXPECT_EQ(sent[1].value, firstClose);
    EXPECT_EQ(sent[1].parameters, (AppEventParameters{{"name", "shop"s}, {"time", firstClose}}));
    // The menu closed by hand is still the last opened one.
    EXPECT_EQ(sent[2].parameters, (AppEventParameters{{"name", "shop"s}, {"time", secondClose}}));
    EXPECT_EQ(sent[3].parameters, (AppEventParameters{{"name", "book"s}}));

    CommonEvents::SessionTimeEvent();
    // Read before DeliveredOne, because settling may move the clock past the value that was sent.
    const float now = GameTimer::GetTime();
    const Sent time = DeliveredOne();
    EXPECT_EQ(time.key, "session time");
    EXPECT_EQ(time.value, now);
    EXPECT_TRUE(time.toAmplitude);
}

} // namespace
