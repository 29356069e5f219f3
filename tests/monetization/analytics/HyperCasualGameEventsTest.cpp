/*
 * Plays starts and ends of games and checks the events they send together with the counters kept
 * per mode and level. A start reports the counts the coming try would have, and the end that
 * follows stores them, so the two calls have to come in that order. Attempts count tries at a
 * level not yet cleared, while retries count replays of a cleared one. The counters are checked
 * through the events, the accessors and the saved JSON, and one test reads them back after a
 * restart. Parameters are often compared by index, so their order is part of what is checked.
 */
#include "monetization/analytics/HyperCasualGameEvents.h"

#include "engine/prefs/Preferences.h"
#include "foundation/json/JSONObject.h"
#include "tests/monetization/analytics/VocabularyFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using Vorbex::Services::ExternalServices::Analytics::AnalyticsParameters;
using Vorbex::Services::ExternalServices::Analytics::COMPLETION_STATUS;
using Vorbex::Services::ExternalServices::Analytics::HyperCasualGameEvents;
using Vorbex::Tools::Plexa::GameTimer;
namespace Vocabulary = Vorbex::Services::ExternalServices::Analytics::Vocabulary;

class HyperCasualGameEventsTest : public MonetizationTests::VocabularyFixture {
protected:
    // Gives "none" when nothing has been saved, which lets a test tell a missing entry from one
    // whose counters are all zero.
    static std::string SavedCounters() {
        const auto saved = Saved(std::string(HyperCasualGameEvents::CACHE_KEY));
        return saved ? saved->ToString() : "none";
    }
};

TEST_F(HyperCasualGameEventsTest, AFreshDeviceCountsAnAttemptThenAReachedLevelThenARetry) {
    const AppEventParameters classic1{{"mode", "classic"s}, {"level", 1}};

    HyperCasualGameEvents::StartGame("classic", 1);
    // Read straight after the start and before Delivered() settles the centre, so that the
    // duration computed below equals the reported time exactly.
    const float started = GameTimer::GetTime();
    auto sent = Delivered();
    ASSERT_THAT(Keys(sent), ::testing::ElementsAre("start game (all)"));
    // Nothing is stored for this mode yet, so the attempt is 0 + 1, and the retry stays 0 because
    // level 1 has not been cleared.
    EXPECT_EQ(sent[0].parameters, (AppEventParameters{{"mode", "classic"s},
                                                      {"level", 1},
                                                      {"skin name", "NONE"s},
                                                      {"attempt", 1},
                                                      {"retry", 0}}));
    // A start saves nothing.
    EXPECT_EQ(SavedCounters(), "none");

    HyperCasualGameEvents::EndGame(COMPLETION_STATUS::COMPLETE, 10.5f, "(spike)", 80);
    const float duration = GameTimer::GetTime() - started;
    EXPECT_GT(duration, 0.0f);
    sent = Delivered();
    // Completing an uncleared level sends both the attempt and the level reached; only the end
    // event goes to the game-play list as well.
    ASSERT_THAT(Keys(sent), ::testing::ElementsAre("end game (all)", "game score", "game attempt", "game reached",
                                                   "game time"));
    EXPECT_EQ(sent[0].parameters, (AppEventParameters{{"mode", "classic"s},
                                                      {"score", 10.5f},
                                                      {"status", "COMPLETE"s},
                                                      {"level", 1},
                                                      {"death item", "spike)"s},
                                                      {"completion", 80},
                                                      {"time", duration}}));
    EXPECT_EQ(sent[1].parameters, (AppEventParameters{{"mode", "classic"s}, {"level", 1}, {"score", 10.5f}}));
    // The event still carries the attempt that succeeded, although the stored count is already
    // back at 0 when it is read below.
    EXPECT_EQ(sent[2].value, 1.0f);
    for (std::size_t i = 2; i < sent.size(); ++i) EXPECT_EQ(sent[i].parameters, classic1) << sent[i].key;
    EXPECT_EQ(sent[4].value, duration);
    EXPECT_EQ(*HyperCasualGameEvents::lastStageCleared().Find("classic"), 1);
    EXPECT_EQ(*HyperCasualGameEvents::numberOfAttempt().Find("classic"), 0);
    EXPECT_EQ(Vocabulary::LastUserProperty("game reached"), 1);
    // Attempts and cleared levels are keyed by mode, retries by mode and level joined without a
    // separator, as in "classic1".
    EXPECT_EQ(SavedCounters(),
              R"({"numberOfRetries":{"classic1":0},"lastStageCleared":{"classic":1},"numberOfAttempt":{"classic":0}})");
    // Not kept on logout: listed among the keys a logout clears.
    EXPECT_NE(Engine::Preferences::GetString("key_for_keys").find("HC_GAME_EVENTS_CACHEKEY"), std::string::npos);

    // Level 1 is now cleared, so this start is a replay: the retry becomes 0 + 1 and the attempt
    // stays at its reset value of 0. Naming a skin also sends "play skin" ahead of the start.
    HyperCasualGameEvents::StartGame("classic", 1, "ruby");
    sent = Delivered();
    ASSERT_THAT(Keys(sent), ::testing::ElementsAre("play skin", "start game (all)"));
    EXPECT_EQ(sent[0].parameters, (AppEventParameters{{"name", "ruby"s}}));
    EXPECT_EQ(sent[1].parameters, (AppEventParameters{{"mode", "classic"s},
                                                      {"level", 1},
                                                      {"skin name", "ruby"s},
                                                      {"attempt", 0},
                                                      {"retry", 1}}));

    HyperCasualGameEvents::EndGame(COMPLETION_STATUS::FAIL, 0.0f, "");
    sent = Delivered();
    // A failed replay sends "game retry" in place of "game attempt", and no "game reached".
    ASSERT_THAT(Keys(sent), ::testing::ElementsAre("end game (all)", "game score", "game retry", "game time"));
    EXPECT_EQ(sent[0].parameters[2].second, Platform::Facebook::AppEventValue("FAIL"s));
    EXPECT_EQ(sent[0].parameters[4].second, Platform::Facebook::AppEventValue("NONE"s));
    // The completion argument was left out, and 1 is what gets reported for it.
    EXPECT_EQ(sent[0].parameters[5].second, Platform::Facebook::AppEventValue(1));
    // Only the retry count has moved, from 0 to 1; the cleared level and the attempts are as the
    // completed game left them.
    EXPECT_EQ(SavedCounters(),
              R"({"numberOfRetries":{"classic1":1},"lastStageCleared":{"classic":1},"numberOfAttempt":{"classic":0}})");
}

TEST_F(HyperCasualGameEventsTest, CountersComeBackInTheNextRun) {
    HyperCasualGameEvents::StartGame("classic", 1);
    HyperCasualGameEvents::EndGame(COMPLETION_STATUS::COMPLETE, 1.0f, "");
    // Level 2 lies above the last cleared level 1, so its failure counts as an attempt and not as
    // a retry.
    HyperCasualGameEvents::StartGame("classic", 2);
    HyperCasualGameEvents::EndGame(COMPLETION_STATUS::FAIL, 1.0f, "");
    Delivered();

    Restart();
    // The first call after the restart already has to know the saved counters: one stored attempt
    // plus this one gives the 2 expected below.
    HyperCasualGameEvents::StartGame("classic", 2);
    const auto sent = Delivered();
    ASSERT_EQ(sent.size(), 1u);
    // The failed try at level 2 counted; this start is the second.
    EXPECT_EQ(sent[0].parameters[3], (std::pair<std::string, Platform::Facebook::AppEventValue>("attempt", 2)));
    EXPECT_EQ(*HyperCasualGameEvents::numberOfRetry().Find("classic1"), 0);
    EXPECT_EQ(*HyperCasualGameEvents::lastStageCleared().Find("classic"), 1);
}

TEST_F(HyperCasualGameEventsTest, CustomParametersFollowAndNeverReplaceTheFixedOnes) {
    const auto custom = std::make_shared<AnalyticsParameters>(
        AnalyticsParameters{{"mode", "hacked"}, {"extra", 2}, {"time", 99.0f}});
    // The start has five fixed parameters. The custom mode is ignored because that name is taken,
    // while extra and time are appended at indexes 5 and 6, which makes seven.
    HyperCasualGameEvents::StartGame("classic", 3, "", custom);
    // The end has seven fixed parameters, time among them, so only extra is added and the total is
    // eight.
    HyperCasualGameEvents::EndGame(COMPLETION_STATUS::FAIL, 2.0f, "x", 50, custom);
    const auto sent = Delivered();
    ASSERT_GE(sent.size(), 2u);
    // "time" is not one of the start's own.
    ASSERT_EQ(sent[0].parameters.size(), 7u);
    EXPECT_EQ(sent[0].parameters[0].second, Platform::Facebook::AppEventValue("classic"s));
    EXPECT_EQ(sent[0].parameters[5], (std::pair<std::string, Platform::Facebook::AppEventValue>("extra", 2)));
    // The end coming directly second also shows that the start without a skin name sent no "play
    // skin".
    ASSERT_EQ(sent[1].key, "end game");
    ASSERT_EQ(sent[1].parameters.size(), 8u);
    EXPECT_EQ(sent[1].parameters[0].second, Platform::Facebook::AppEventValue("classic"s));
    EXPECT_NE(sent[1].parameters[6].second, Platform::Facebook::AppEventValue(99.0f));
    EXPECT_EQ(sent[1].parameters[7].first, "extra");
    // The caller's map is left as it was.
    EXPECT_EQ(custom->size(), 3u);
}

TEST_F(HyperCasualGameEventsTest, DeathItemsLoseOpeningBracketsAtBothEndsOnly) {
    // Closing brackets, inner brackets and spaces are kept, so ") x (" loses just its last
    // character. NONE replaces an item that was given empty; one that becomes empty by trimming,
    // such as "(((", is reported as it is.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"(spike)", "spike)"}, {"((saw((", "saw"}, {"a(b", "a(b"}, {"", "NONE"}, {"(((", ""}, {") x (", ") x "}};
    HyperCasualGameEvents::StartGame("classic", 1);
    Delivered();
    for (const auto& [given, reported] : cases) {
        // One start serves all six ends, since ending a game does not forget its mode and level.
        HyperCasualGameEvents::EndGame(COMPLETION_STATUS::FAIL, 0.0f, given);
        const auto sent = Delivered();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0].parameters[4].second, Platform::Facebook::AppEventValue(reported)) << given;
    }
}

TEST_F(HyperCasualGameEventsTest, AStartWithoutModeAndAnEndWithoutStartAreRefused) {
    // The end has to come first here: after an accepted start it would no longer be refused.
    HyperCasualGameEvents::EndGame(COMPLETION_STATUS::COMPLETE, 1.0f, "");
    HyperCasualGameEvents::StartGame("", 1);
    EXPECT_TRUE(Delivered().empty());
    // One warning for each refused call; neither of them creates a counter or saves anything.
    EXPECT_EQ(log->Count(Engine::LogType::Warning), 2u);
    EXPECT_EQ(SavedCounters(), "none");
    EXPECT_TRUE(HyperCasualGameEvents::numberOfAttempt().empty());
}

} // namespace
