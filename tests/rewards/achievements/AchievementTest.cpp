/*
 * Checks achievements from JSON to reward: reading and linking thresholds, moving the user value,
 * finding which thresholds were passed, and handling action tokens. An update stores the new value
 * at once and returns a promise that settles when the test calls Run, after each passed
 * threshold's prize has been checked. Thresholds point back weakly to their achievement and take
 * their progress from it. The catalogue holds achievements by key and forwards tokens and user
 * values to them.
 */
#include "tests/rewards/achievements/AchievementsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using RewardsTests::AchievementsFixture;
using RewardsTests::kMiner;
using ShopTests::Object;
using ShopTests::Text;
using TestSupport::ErrorMessage;

class AchievementTest : public AchievementsFixture {
protected:
    // Keeps the stored order, so a comparison checks sorting as well as which thresholds are
    // present.
    static std::vector<std::int32_t> Values(const Achievement::ThresholdList& thresholds) {
        std::vector<std::int32_t> values;
        for (const auto& threshold : thresholds) values.push_back(threshold->ThresholdValue);
        return values;
    }
};

TEST_F(AchievementTest, ReadingSortsAndLinksTheThresholds) {
    const auto achievement = Read(R"({"id": "miner", "thresholds": [{"value": 50}, {"value": 10}, {"value": 20}]})");
    ASSERT_TRUE(achievement->Thresholds);
    EXPECT_EQ(Values(*achievement->Thresholds), (std::vector<std::int32_t>{10, 20, 50}));
    // The back link is weak, so it must be locked, and it has to lead to this very object.
    // Progress and ratio depend on it.
    for (const auto& threshold : *achievement->Thresholds) EXPECT_EQ(threshold->Achievement.lock(), achievement);

    // A missing key and a value of the wrong type both leave the optional list unset, which is
    // different from an empty list.
    EXPECT_FALSE(Read(R"({"id": "a"})")->Thresholds) << "no thresholds";
    EXPECT_FALSE(Read(R"({"id": "a", "thresholds": 3})")->Thresholds) << "not an array";
}

TEST_F(AchievementTest, MissingKeysKeepEarlierValues) {
    const auto achievement = Read(R"({"id": "miner", "name": "Miner", "description": "Dig", "user_value": 7})");
    // Init on an existing achievement overwrites only the keys it finds: the name changes while
    // id, description and user value stay.
    achievement->Init(Object(R"({"name": "Digger"})"));
    EXPECT_EQ(achievement->Id, "miner");
    EXPECT_EQ(achievement->Name, "Digger");
    EXPECT_EQ(achievement->Description, "Dig");
    EXPECT_EQ(achievement->UserValue, 7);
}

TEST_F(AchievementTest, AThresholdWritesItsTokenOnlyWithBothTexts) {
    // The comparisons are on exact text, so the order of keys in the output matters as well as
    // their values.
    AchievementThreshold threshold(Object(R"({"value": 10, "description": "First",
        "prize": {"category_id": "gems", "product_id": "opal", "quantity": 2},
        "actionToken": {"action_id": "act", "action_token": "tok"}})"));
    EXPECT_EQ(Text(threshold.ToJSON()), R"({"xp":0,"description":"First","value":10,)"
                                        R"("prize":{"category_id":"gems","product_id":"opal","quantity":2},)"
                                        R"("actionToken":{"action_id":"act","action_token":"tok"}})");
    // Clears only the token and keeps the action id. With one of the two texts gone, ToJSON leaves
    // out the whole actionToken object.
    threshold.ClearActionToken();
    EXPECT_EQ(threshold.ActionId, "act");
    EXPECT_EQ(Text(threshold.ToJSON()), R"({"xp":0,"description":"First","value":10,)"
                                        R"("prize":{"category_id":"gems","product_id":"opal","quantity":2}})");

    AchievementThreshold bare(Object("{}"));
    // The numbers are written even when they are zero, while description, prize and token are left
    // out when absent.
    EXPECT_EQ(Text(bare.ToJSON()), R"({"xp":0,"value":0})");
    EXPECT_FALSE(bare.Prize);
}

TEST_F(AchievementTest, ProgressRatioAndCompletion) {
    const auto achievement = Read(R"({"id": "a", "user_value": 5, "thresholds": [{"value": 10}]})");
    const auto threshold = achievement->Thresholds->front();
    EXPECT_FLOAT_EQ(threshold->Ratio(), 0.5f);
    // 15 of 10 would be 1.5, but the ratio stops at 1. Progress is not capped and still gives 15.
    achievement->UserValue = 15;
    EXPECT_FLOAT_EQ(threshold->Ratio(), 1.0f);
    EXPECT_EQ(threshold->Progress(), 15);
    EXPECT_EQ(threshold->Max(), 10);
    EXPECT_FALSE(threshold->IsComplete()) << "passed, but no token";
    // Completion needs the token as well as the value. Registering makes it true and clearing
    // makes it false again, with the value unchanged.
    threshold->RegisterActionToken("act", "tok");
    EXPECT_TRUE(threshold->IsComplete());
    threshold->ClearActionToken();
    EXPECT_FALSE(threshold->IsComplete());

    // A threshold read on its own has no achievement to ask, so its progress is zero.
    AchievementThreshold orphan(Object(R"({"value": 10})"));
    EXPECT_EQ(orphan.Progress(), 0);
}

TEST_F(AchievementTest, NextThreshold) {
    const auto achievement = Read(R"({"id": "a", "user_value": 25, "thresholds": [
        {"value": 10, "actionToken": {"action_id": "act", "action_token": "tok"}}, {"value": 20}, {"value": 50}]})");
    // The value 25 has already passed 10, but the unclaimed token puts this threshold ahead of
    // those still to be reached.
    EXPECT_EQ(achievement->GetNextThreshold()->ThresholdValue, 10) << "a held token comes first";
    achievement->Thresholds->front()->ClearActionToken();
    // With the token gone, 10 and 20 are both behind the value 25, so the first one still ahead is
    // 50.
    EXPECT_EQ(achievement->GetNextThreshold()->ThresholdValue, 50);
    achievement->UserValue = 80;
    EXPECT_EQ(achievement->GetNextThreshold()->ThresholdValue, 50) << "past all: the last";
    EXPECT_FALSE(Read(R"({"id": "a"})")->GetNextThreshold());
}

TEST_F(AchievementTest, UpdatesGiveThePassedThresholdsWithAddablePrizes) {
    struct Case {
        const char* name;
        std::int32_t from;
        std::int32_t value;
        bool increment;
        bool fromScratch;
        std::vector<std::int32_t> passed;
        std::int32_t stored;
    };
    // With thresholds at 10, 20 and 50, going from 15 to 25 passes only 20. From scratch the old
    // value is ignored, so 10 counts again. A lower value is stored but passes nothing. With
    // increment set, the value is added: 8 + 5 = 13, which passes 10.
    const Case cases[] = {
        {"15 to 25", 15, 25, false, false, {20}, 25},
        {"15 to 25 from scratch", 15, 25, false, true, {10, 20}, 25},
        {"25 to 5", 25, 5, false, false, {}, 5},
        {"8 to 60", 8, 60, false, false, {10, 20, 50}, 60},
        {"8 plus 5", 8, 5, true, false, {10}, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto achievement = Read(kMiner);
        achievement->UserValue = c.from;
        auto passed = achievement->UpdateUserValueAndGetThresholds(c.value, c.increment, c.fromScratch);
        // Checked before Run on purpose: the value does not wait for the prize checks.
        EXPECT_EQ(achievement->UserValue, c.stored) << "stored at once";
        Run(passed);
        ASSERT_TRUE(passed.IsResolved()) << ErrorMessage(passed);
        EXPECT_EQ(Values(passed.Value()), c.passed);
    }
}

TEST_F(AchievementTest, AnIncrementOfFiveOnEightPassesTwelve) {
    const auto achievement = Read(R"({"id": "a", "user_value": 8, "thresholds": [
        {"value": 12, "prize": {"category_id": "gems", "product_id": "opal", "quantity": 1}}]})");
    // The second argument makes 5 an increment. Taken as an absolute value, 5 would not reach the
    // threshold at 12; added to 8 it gives 13.
    auto passed = achievement->UpdateUserValueAndCheckReward(5, true);
    Run(passed);
    ASSERT_TRUE(passed.IsResolved()) << ErrorMessage(passed);
    EXPECT_TRUE(passed.Value());
    EXPECT_EQ(achievement->UserValue, 13);
}

TEST_F(AchievementTest, ARefusedPrizeIsLeftOutAndTheValueStillStored) {
    const auto achievement = Read(R"({"id": "a", "thresholds": [
        {"value": 10, "prize": {"category_id": "gems", "product_id": "ruby", "quantity": 1}},
        {"value": 20, "prize": {"category_id": "gems", "product_id": "opal", "quantity": 1}}]})");
    // The value 30 passes both thresholds. A prize that cannot be added drops only its own
    // threshold from the result, and the promise still resolves.
    auto passed = achievement->UpdateUserValueAndGetThresholds(30, false, false);
    Run(passed);
    ASSERT_TRUE(passed.IsResolved()) << ErrorMessage(passed);
    EXPECT_EQ(Values(passed.Value()), std::vector<std::int32_t>{20}) << "ruby is owned once already";
    EXPECT_EQ(achievement->UserValue, 30);

    // The test keeps no pointer to this achievement, yet the promise must still settle. Its only
    // passed threshold is refused, so the answer is false and not an error.
    auto refused = Read(R"({"id": "b", "thresholds": [
        {"value": 10, "prize": {"category_id": "gems", "product_id": "ruby", "quantity": 1}}]})")
                       ->UpdateUserValueAndCheckReward(10, false);
    Run(refused);
    ASSERT_TRUE(refused.IsResolved()) << ErrorMessage(refused);
    EXPECT_FALSE(refused.Value());
}

TEST_F(AchievementTest, APassedThresholdWithoutAPrizeRejects) {
    const auto achievement = Read(R"({"id": "a", "thresholds": [{"value": 10},
        {"value": 20, "prize": {"category_id": "gems", "product_id": "opal", "quantity": 1}}]})");
    auto passed = achievement->UpdateUserValueAndGetThresholds(25, false, false);
    Run(passed);
    ASSERT_TRUE(passed.IsRejected());
    // One passed threshold without a prize rejects the whole result, although the one at 20 has a
    // valid prize. The message ends with the value of the threshold at fault, here 10.
    EXPECT_EQ(ErrorMessage(passed), std::string(AchievementsCatalogue::kNoPrize) + "10");
    EXPECT_EQ(achievement->UserValue, 25);

    // The value equals the threshold, which counts as passed. A product that cannot be found is an
    // error, unlike one that is known but refused.
    auto unknown = Read(R"({"id": "b", "thresholds": [
        {"value": 1, "prize": {"category_id": "gems", "product_id": "pearl", "quantity": 1}}]})")
                       ->UpdateUserValueAndGetThresholds(1, false, false);
    Run(unknown);
    EXPECT_TRUE(unknown.IsRejected()) << "a product the catalogue cannot give";
}

TEST_F(AchievementTest, TokensGoToTheThresholdAtTheIndex) {
    // Info lines are turned on before the calls whose messages are searched for below.
    EnableInfoLines(LogSource::Achievements);
    const auto achievement = Read(kMiner);
    achievement->RegisterActionToken("act", "tok", 1);
    EXPECT_EQ((*achievement->Thresholds)[1]->ActionToken, "tok");
    // Indices start at zero and there are three thresholds, so 3 is one past the end. The token is
    // dropped with a log line and nothing is thrown.
    achievement->RegisterActionToken("act", "tok", 3);
    EXPECT_TRUE(log->Contains("Got action token for a threshold that does not exist : 3"));

    // The achievement's JSON text is pasted in as the value of the key "miner", which is the id
    // the catalogue looks it up by.
    auto catalogue = AchievementsCatalogue::Create(Object(std::string(R"({"miner": )") + kMiner + "}"));
    catalogue->RegisterActionToken("miner", "act2", "tok2", 0);
    EXPECT_EQ((*(*catalogue->Achievements.Find("miner"))->Thresholds)[0]->ActionId, "act2");
    catalogue->RegisterActionToken("digger", "act", "tok", 0);
    EXPECT_TRUE(log->Contains("Achievement not found with id : digger"));
}

TEST_F(AchievementTest, MergingTakesTheNewerDataAndRelinks) {
    const auto held = Read(R"({"id": "a", "name": "Old", "description": "Kept", "user_value": 9})");
    const auto newer = Read(R"({"name": "New", "user_value": 2, "thresholds": [{"value": 5}]})");
    // The second argument keeps the held user value, so 9 survives although the newer data says 2.
    // Without it, as in the second call, the newer value wins.
    EXPECT_TRUE(held->Update(newer, true));
    EXPECT_EQ(held->Name, "New");
    EXPECT_EQ(held->Description, "Kept");
    EXPECT_EQ(held->UserValue, 9) << "the player's value kept";
    // The threshold came from the newer achievement and was linked to it. It must now point to the
    // one that holds it, or its progress would be read from the wrong object.
    EXPECT_EQ(held->Thresholds->front()->Achievement.lock(), held);
    EXPECT_TRUE(held->Update(newer));
    EXPECT_EQ(held->UserValue, 2);
    // Only another achievement can be merged in; a different type is refused with false.
    EXPECT_FALSE(held->Update(std::make_shared<AchievementThreshold>()));
}

TEST_F(AchievementTest, ACatalogueKeyWinsOverTheIdInside) {
    // The entry is stored under "a" and takes that as its id in place of "b". The number under "c"
    // is no achievement and is skipped, which leaves one.
    const auto catalogue = AchievementsCatalogue::Create(Object(R"({"a": {"id": "b", "name": "A"}, "c": 4})"));
    ASSERT_EQ(catalogue->Achievements.size(), 1u);
    EXPECT_EQ((*catalogue->Achievements.Find("a"))->Id, "a");
    EXPECT_FALSE(catalogue->IsEmpty);
}

TEST_F(AchievementTest, UpdateWithUserValuesTakesWholeNumbersOfHeldAchievements) {
    auto catalogue = AchievementsCatalogue::Create(Object(std::string(R"({"miner": )") + kMiner + "}"));
    // Rising to 12 passes the threshold at 10, so the result is true. "digger" is not in the
    // catalogue and is ignored without an error.
    auto passed = catalogue->UpdateWithUserValues(Object(R"({"miner": 12, "digger": 40})"));
    Run(passed);
    ASSERT_TRUE(passed.IsResolved()) << ErrorMessage(passed);
    EXPECT_TRUE(passed.Value());
    EXPECT_EQ((*catalogue->Achievements.Find("miner"))->UserValue, 12);

    // "30" is a text and not a number, so the value stays at 12. Nothing is passed, and the
    // promise resolves to false.
    auto skipped = catalogue->UpdateWithUserValues(Object(R"({"miner": "30", "digger": 40})"));
    Run(skipped);
    ASSERT_TRUE(skipped.IsResolved());
    EXPECT_FALSE(skipped.Value());
    EXPECT_EQ((*catalogue->Achievements.Find("miner"))->UserValue, 12);
}

} // namespace
