/*
 * Checks how a player gets a group in an A/B test, keeps it, and has it announced. Most tests put
 * one test named "color" on the ABTesting singleton, ask for a group, then compare the answer, the
 * entry in DataCache and the delivered events. Draws are predictable because the shared engine
 * generator and a local one start from the same seed. The singleton, the cache and the generator
 * outlive a single call, so tests that loop over rows or draw again clear or reseed what they rely
 * on.
 */
#include "monetization/abtesting/ABTesting.h"

#include "engine/math/Random.h"
#include "engine/registry/TypeRegistry.h"
#include "tests/monetization/analytics/VocabularyFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace MonetizationTests {
namespace {

using Vorbex::VPM::ABTesting::ABTesting;
using Vorbex::VPM::ABTesting::ABTestingConfig;
using Vorbex::Services::DevTools::Cache::DataCache;
using Vorbex::Services::MetaGame::UserDataInfos::UserDataInfos;
using Vorbex::Services::UI::Orlacon::ConsoleTagEnablerObject;
using Vorbex::Services::UI::Orlacon::DovixLog;
using Vorbex::Services::UI::Orlacon::LogSource;

// Shared by SetUp, the reseeding in the tests and SeededDraw. The expected groups hold just as
// long as all of them use the same value.
constexpr std::int32_t kSeed = 20261227;

// The defaults describe a running test with weights 1 and 3, so a row names just the fields it
// changes. Both index fields count from 1, and 0 means that no group was chosen: indexOldUserGroup
// = 2 picks B.
struct TestSetup {
    std::vector<std::pair<std::string, std::int32_t>> groups = {{"A", 1}, {"B", 3}};
    bool forceGroupToOldUser = false;
    std::int32_t indexOldUserGroup = 0;
    bool isABTestFinished = false;
    std::int32_t indexKeepedGroup = 0;
    bool keepTheirGroups = false;
};

// Builds new group objects on each call, so changing a weight in one configuration does not touch
// another.
std::shared_ptr<ABTestingConfig> MakeTest(const std::string& name, const TestSetup& setup) {
    auto test = std::make_shared<ABTestingConfig>();
    test->ABTestName = name;
    for (const auto& [groupName, probability] : setup.groups) {
        auto group = std::make_shared<ABTestingConfig::Group>();
        group->groupName = groupName;
        group->probability = probability;
        test->groups.push_back(group);
    }
    test->forceGroupToOldUser = setup.forceGroupToOldUser;
    test->indexOldUserGroup = setup.indexOldUserGroup;
    test->finishedConfig.isABTestFinished = setup.isABTestFinished;
    test->finishedConfig.indexKeepedGroup = setup.indexKeepedGroup;
    test->finishedConfig.keepTheirGroups = setup.keepTheirGroups;
    return test;
}

// What the seeded engine generator draws from A (weight 1) and B (weight 3).
std::string SeededDraw() {
    // Uses its own generator, so working out the expectation does not advance the shared one. The
    // list repeats a group as often as its weight: a draw of 0 gives A, and 1, 2 or 3 give B. It
    // matches the code under test for the first draw after seeding, not for later ones.
    Engine::RandomGenerator generator(kSeed);
    const std::vector<std::string> drawList = {"A", "B", "B", "B"};
    return drawList[static_cast<std::size_t>(generator.Next(4))];
}

class ABTestingTest : public VocabularyFixture {
protected:
    void SetUp() override {
        VocabularyFixture::SetUp();
        ABTesting::ResetForTests();
        // Registers the type when the lookup finds nothing, so a second SetUp in the same process
        // does not register it twice.
        if (!Engine::TypeRegistry::Find<ABTesting>())
            Engine::TypeRegistry::Register<ABTesting>("Vorbex.VPM.ABTesting.ABTesting");
        // The information lines of the test's messages are shown.
        auto filter = std::make_shared<ConsoleTagEnablerObject>();
        filter->SetAllTags(true);
        DovixLog::SetConsoleTagEnablerObject(filter);
        Engine::Random::InitState(kSeed);
    }
    void TearDown() override {
        ABTesting::ResetForTests();
        VocabularyFixture::TearDown();
    }

    // Replaces the whole configuration list on the singleton, so a later call drops the earlier
    // setup. The group already stored for "color" lives in DataCache and is not touched.
    Engine::Ref<ABTesting> Testing(const TestSetup& setup) {
        auto testing = ABTesting::Instance();
        testing->ABTestingConfigs = {MakeTest("color", setup)};
        return testing;
    }
    static void SetFirstSession(bool first) { UserDataInfos::Instance()->IsFirstSession = first; }
    // Writes the cache entry directly, under "AB_GROUP_" plus the test name, so a stored group can
    // be set up without a draw or an event.
    static void Store(const std::string& group) { DataCache::CacheValue("AB_GROUP_color", group); }
    static std::string Stored() { return ABTesting::GetABGroupDataCache("color"); }
};

TEST_F(ABTestingTest, GroupTable) {
    // An empty stored string means no entry is written before the call, and an empty storedAfter
    // means none is expected after it. An expected value of nullopt means GetGroup gives no group,
    // which is different from throwing.
    struct Case {
        const char* what;
        TestSetup setup;
        bool firstSession;
        std::string stored;
        std::optional<std::string> expected;
        std::string storedAfter;
        bool drawEvent;
        std::optional<std::pair<Engine::LogType, std::string>> logLine;
    };
    const std::string drawn = SeededDraw();
    const std::string none;
    // A finished test never announces a draw, even when it writes a group. Its kept index counts
    // from 1 while the message counts from 0: indexKeepedGroup = 3 looks up position 2, past the
    // end of A and B, and gives a warning with no group. With index 0 the answer is also empty,
    // but the stored B stays.
    const Case cases[] = {
        {"running, stored group", {}, false, "A", "A", "A", false, std::nullopt},
        {"running, new player drawn", {}, true, none, drawn, drawn, true, std::nullopt},
        {"returning player forced into the second group", {.forceGroupToOldUser = true, .indexOldUserGroup = 2},
         false, none, "B", "B", true, std::nullopt},
        {"returning player forced with no group chosen", {.forceGroupToOldUser = true, .indexOldUserGroup = 0},
         false, none, std::nullopt, none, false,
         std::make_pair(Engine::LogType::Log, "Check if the probabilities are well informed for AB test color")},
        {"first session drawn although forcing is on", {.forceGroupToOldUser = true, .indexOldUserGroup = 1}, true,
         none, drawn, drawn, true, std::nullopt},
        {"returning player without forcing is drawn", {}, false, none, drawn, drawn, true, std::nullopt},
        {"finished, keeping a stored group", {.isABTestFinished = true, .keepTheirGroups = true}, false, "A", "A",
         "A", false, std::nullopt},
        {"finished, keeping and never assigned", {.isABTestFinished = true, .keepTheirGroups = true}, true, none,
         std::nullopt, none, false, std::nullopt},
        {"finished, first group for a new player", {.isABTestFinished = true, .indexKeepedGroup = 1}, true, none,
         "A", "A", false, std::nullopt},
        {"finished, first group replaces a stored one", {.isABTestFinished = true, .indexKeepedGroup = 1}, false,
         "B", "A", "A", false, std::nullopt},
        {"finished, no group chosen", {.isABTestFinished = true, .indexKeepedGroup = 0}, false, "B", std::nullopt,
         "B", false, std::nullopt},
        {"finished, group past the end", {.isABTestFinished = true, .indexKeepedGroup = 3}, false, none,
         std::nullopt, none, false,
         std::make_pair(Engine::LogType::Warning, "Group index 2 does not exist in AB testing color")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows share one cache, so a group left by the row before would otherwise be returned in
        // place of a new draw.
        DataCache::RemoveOne("AB_GROUP_color");
        if (!c.stored.empty()) Store(c.stored);
        SetFirstSession(c.firstSession);
        // Earlier rows may have drawn already. Without reseeding, the next draw would no longer be
        // the first of the sequence and could differ from SeededDraw.
        Engine::Random::InitState(kSeed);
        log->Clear();

        EXPECT_EQ(Testing(c.setup)->GetGroup("color"), c.expected);
        EXPECT_EQ(Stored(), c.storedAfter);
        const auto keys = Keys(Delivered());
        if (c.drawEvent) {
            // Dereferencing expected is valid because the rows with drawEvent set all name a
            // group. For B the key reads "ab color B (all)".
            EXPECT_EQ(keys, std::vector<std::string>{"ab color " + *c.expected + " (all)"});
        } else {
            EXPECT_TRUE(keys.empty());
        }
        if (c.logLine) {
            EXPECT_TRUE(log->HasLine(c.logLine->first, c.logLine->second));
        }
    }
}

// Covers setups where a group has to be chosen but none can be. Weights of 0 or below put nothing
// in the draw, so they end in the same message as an empty group list. A forced index of 3 looks
// up position 2 and throws, while the same index in a finished test just warns.
TEST_F(ABTestingTest, ConfigurationsWithNothingToGiveThrow) {
    struct Case {
        const char* what;
        TestSetup setup;
        bool firstSession;
        std::string message;
    };
    const Case cases[] = {
        {"no groups", {.groups = {}}, true, "You need to add groups in your AB test : color"},
        {"every weight 0", {.groups = {{"A", 0}, {"B", 0}}}, true, "You need to add groups in your AB test : color"},
        {"negative weights", {.groups = {{"A", -2}}}, false, "You need to add groups in your AB test : color"},
        {"returning player's group past the end", {.forceGroupToOldUser = true, .indexOldUserGroup = 3}, false,
         "Group index 2 does not exist in AB test color"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetFirstSession(c.firstSession);
        try {
            Testing(c.setup)->GetGroup("color");
            // Reached when GetGroup returns normally. A different exception type is not caught
            // here and fails the test through the framework.
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // The exception comes before anything is stored or announced. That is also why the rows
        // need no cache clean-up between them.
        EXPECT_EQ(Stored(), "");
        EXPECT_TRUE(Delivered().empty());
    }
}

TEST_F(ABTestingTest, ADrawFollowsTheWeightsAndStaysForGoodAcrossARestart) {
    SetFirstSession(true);
    auto testing = Testing({});
    int second = 0;
    // 400 draws at 3 in 4 give 300 on average, with a standard deviation of sqrt(400 * 0.75 *
    // 0.25), about 8.7. The bounds of 260 and 340 lie about 4.6 deviations away.
    const int players = 400;
    for (int i = 0; i < players; ++i) {
        // Removing the entry makes the next call draw for a new player. The generator is not
        // reseeded here, or all 400 would get the same group.
        DataCache::RemoveOne("AB_GROUP_color");
        second += testing->GetGroup("color") == "B" ? 1 : 0;
    }
    // Three in four, within a few standard deviations (the seed makes it the same every run).
    EXPECT_GT(second, 260);
    EXPECT_LT(second, 340);
    // Empties the events of the 400 draws, so the later checks for no delivery see just what
    // follows.
    Delivered();

    // Nothing was removed since the last round, so this reads that player's stored group and does
    // not draw.
    const auto group = testing->GetGroup("color");
    ASSERT_TRUE(group);
    // Weights changed since: the stored group still holds, and nothing is announced again.
    testing->ABTestingConfigs[0]->groups[0]->probability = 1000;
    // With A at 1000 against B at 3, a new draw would give A about 997 times in 1000. A draw would
    // also deliver an event, so the empty check below catches one even when the group happens to
    // match.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(testing->GetGroup("color"), group);
    EXPECT_TRUE(Delivered().empty());

    Restart();
    // Drops the singleton's state as well, so the group has to come from what was saved. The
    // configuration must be set again before asking.
    ABTesting::ResetForTests();
    auto afterRestart = Testing({});
    EXPECT_EQ(afterRestart->GetGroup("color"), group);
    EXPECT_TRUE(Delivered().empty());
}

TEST_F(ABTestingTest, AnUnknownTestGivesNoGroupAndIsLogged) {
    SetFirstSession(true);
    EXPECT_EQ(Testing({})->GetGroup("size"), std::nullopt);
    const auto lines = log->Lines(Engine::LogType::Log);
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().message, "No AB test with name : size");
    EXPECT_EQ(lines.back().tag, "abtesting");
    EXPECT_TRUE(Delivered().empty());
}

TEST_F(ABTestingTest, SetMyGroupStoresAKnownGroupAndDeletesOnAnUnknownOne) {
    SetFirstSession(true);
    auto testing = Testing({});

    const auto chosen = testing->SetMyGroup("color", "A");
    ASSERT_TRUE(chosen);
    // Compares pointers: SetMyGroup hands back the group object held by the configuration, not a
    // copy.
    EXPECT_EQ(chosen, testing->ABTestingConfigs[0]->groups[0]);
    EXPECT_EQ(Stored(), "A");
    EXPECT_EQ(testing->GetGroup("color"), "A");

    EXPECT_EQ(testing->SetMyGroup("size", "B"), nullptr);
    EXPECT_EQ(Stored(), "A") << "an unknown test changes nothing";

    // A known test with an unknown group removes the current assignment, unlike the unknown test
    // above, which leaves it alone. HasDataKey then tells a missing entry from one that holds an
    // empty string.
    EXPECT_EQ(testing->SetMyGroup("color", "C"), nullptr);
    EXPECT_FALSE(DataCache::HasDataKey("AB_GROUP_color"));
    EXPECT_TRUE(Delivered().empty());

    // Unassigned again: the next call draws and announces.
    Engine::Random::InitState(kSeed);
    EXPECT_EQ(testing->GetGroup("color"), SeededDraw());
    EXPECT_EQ(Keys(Delivered()), std::vector<std::string>{"ab color " + SeededDraw() + " (all)"});
}

TEST_F(ABTestingTest, TheStoredEntryHasNoExpiryAndGoesOnLogOut) {
    SetFirstSession(true);
    Testing({})->GetGroup("color");
    // Reads the raw preference text instead of going through DataCache, so the saved form itself
    // is checked: a lifetime of -1, and the key listed in the entry under KEY_FOR_KEYS.
    const auto raw = Engine::Preferences::GetString("AB_GROUP_color");
    EXPECT_NE(raw.find("\"lifetime\":-1"), std::string::npos) << raw;
    EXPECT_NE(Engine::Preferences::GetString(std::string(DataCache::KEY_FOR_KEYS)).find("AB_GROUP_color"),
              std::string::npos);
}

TEST_F(ABTestingTest, GroupKeys) {
    // Indexes count from 0: 0 to 25 map to A to Z, negative ones are held at A, and 26 or more
    // give "OTHER". The constructor below uses the same mapping, so index 2 becomes C.
    const std::pair<std::int32_t, const char*> cases[] = {{-3, "A"}, {0, "A"}, {1, "B"}, {25, "Z"}, {26, "OTHER"},
                                                           {1000, "OTHER"}};
    for (const auto& [index, key] : cases) EXPECT_EQ(ABTestingConfig::Group::GetGroupKey(index), key) << index;
    const ABTestingConfig::Group group(2, 7);
    EXPECT_EQ(group.groupName, "C");
    EXPECT_EQ(group.probability, 7);
}

TEST_F(ABTestingTest, StartLogsTheConfigurationErrorsOfEachTest) {
    // The checks run on the first frame after the instance exists, so the configurations have to
    // be in place before Frame is called.
    auto testing = ABTesting::Instance();
    testing->ABTestingConfigs = {
        MakeTest("old", {.forceGroupToOldUser = true, .indexOldUserGroup = 0}),
        MakeTest("done", {.isABTestFinished = true, .indexKeepedGroup = 0}),
        MakeTest("fine", {.forceGroupToOldUser = true, .indexOldUserGroup = 1, .isABTestFinished = true,
                          .keepTheirGroups = true}),
    };
    log->Clear();
    Frame();
    const auto errors = log->Lines(Engine::LogType::Error);
    // "fine" adds no error although its kept index is 0, because keeping the players' groups
    // counts as a choice. The two errors come in the order of the configuration list.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].message, "[ABTesting] You need to select a group for the old users for AB test : old");
    EXPECT_EQ(errors[1].message,
              "[ABTesting] You need to select an option when AB Test is finished, for ab test : done");
}

TEST_F(ABTestingTest, IronSourceSegmentOnlyWarnsWithoutAGroup) {
    // With a group the call logs no warning. An absent group is accepted too, and leads to a
    // warning instead of an exception.
    ABTesting::SetIronSourceSegment("color", "A");
    EXPECT_EQ(log->Count(Engine::LogType::Warning), 0u);
    ABTesting::SetIronSourceSegment("color", std::nullopt);
    EXPECT_TRUE(
        log->HasLine(Engine::LogType::Warning, "Check if the probabilities are well informed for AB test color"));
}

} // namespace
} // namespace MonetizationTests
