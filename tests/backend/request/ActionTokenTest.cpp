/*
 * Checks the token that marks one action: a random GUID together with the action's id, its data
 * and the current time. A token built from an action gets a new GUID, while one read from JSON
 * keeps the GUID it was written with, so it can be stored and sent again unchanged.
 */
#include "backend/request/ActionToken.h"

#include "tests/backend/request/RequestFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Vorbex::Services::Security::ActionToken;
using ::testing::ElementsAre;
using ::testing::MatchesRegex;

class ActionTokenTest : public BackendTests::RequestFixture {};

TEST_F(ActionTokenTest, GuidsAreRandomVersionFourInTheirLowerCaseTextForm) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string guid = ActionToken::NewGuid();
        // The fixed 4 is the version digit, and 8, 9, a or b carries the variant bits.
        ASSERT_THAT(guid, MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST_F(ActionTokenTest, ANewTokenCarriesItsActionDataTimeAndGuidInKeyOrder) {
    ActionToken token("daily_reward", Object(R"({"day": 3})"));
    EXPECT_EQ(token.action_id, "daily_reward");
    EXPECT_EQ(token.data->Get("day")->AsInt(), 3);
    EXPECT_EQ(token.date, static_cast<double>(kNow));
    // 32 hex digits and four hyphens.
    EXPECT_EQ(token.action_token().size(), 36u);

    const auto json = token.ToJSON();
    EXPECT_THAT(json->Keys(), ElementsAre("data", "action_id", "date", "action_token"));

    ActionToken read(json);
    EXPECT_EQ(read.action_token(), token.action_token());
    EXPECT_EQ(read.action_id, "daily_reward");
    EXPECT_EQ(read.date, token.date);
    EXPECT_NE(ActionToken("daily_reward", nullptr).action_token(), token.action_token());
}

TEST_F(ActionTokenTest, ANullDataObjectWritesBackAsAnEmptyObject) {
    ActionToken token("daily_reward", nullptr);
    // The null is replaced on construction, so data can be used without a check.
    ASSERT_NE(token.data, nullptr);
    EXPECT_EQ(token.ToJSON()->Get("data")->ToString(), "{}");
}

TEST_F(ActionTokenTest, UserTokenIdJoinsTheSessionIdAndTheAction) {
    ActionToken token("daily_reward", nullptr);
    // Without a session id the text starts with the underscore, and no separator stands before
    // "action_token".
    EXPECT_EQ(token.user_token_id(), "_daily_rewardaction_token");
    session->id = "p42";
    EXPECT_EQ(token.user_token_id(), "p42_daily_rewardaction_token");
}

} // namespace
