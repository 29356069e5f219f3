/*
 * Checks how the daily reward models read and write JSON and how their tokens and flags change
 * together. Models are built from parsed text, changed through their setters, then written and in
 * several tests parsed again, so reading and writing are held against each other. The exact key
 * lists matter: they fix the order of the keys and show which ones are left out when a value is
 * absent. No controller, clock or cache takes part.
 */
#include "backend/metagame/DailyRewardRestorePriceSingleInfos.h"
#include "foundation/json/JSON.h"
#include "rewards/dailyrewards/DailyRewardCheckinResponse.h"
#include "rewards/dailyrewards/DailyRewardProduct.h"
#include "rewards/dailyrewards/DailyRewardResetResponse.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Vorbex::Libs::JSON::JSON;
using Vorbex::Libs::JSON::JSONObject;
using Vorbex::Services::MetaGame::DailyRewards::Model::DailyRewardCheckinResponse;
using Vorbex::Services::MetaGame::DailyRewards::Model::DailyRewardProduct;
using Vorbex::Services::MetaGame::DailyRewards::Model::DailyRewardResetResponse;
using Vorbex::Services::MetaGame::DailyRewards::Model::DailyRewardRestorePriceSingleInfos;
using Vorbex::Services::Security::ActionToken;
using STATE = DailyRewardProduct::STATE;

std::shared_ptr<JSONObject> Object(const std::string& text) { return JSON::Parse(text)->AsObject(); }

// The members of a product reference without braces, so that Day() can append more keys before
// closing the object.
constexpr const char* kRef = R"("category_id": "coins", "product_id": "pile", "quantity": 3)";
// `more` has to begin with a comma, as it is placed straight after the last member of the
// reference.
std::string Day(const std::string& more = "") { return std::string("{") + kRef + more + "}"; }

TEST(DailyRewardProductTest, ReadsTheStateByItsExactWireNameOnly) {
    struct Case {
        std::string day;
        STATE state;
    };
    // Names are matched by exact case. A missing, empty or differently written state leaves the
    // day at CLAIMABLE, so "CLAIMED" does not read as claimed.
    const std::vector<Case> cases{
        {Day(), STATE::CLAIMABLE},
        {Day(R"(, "state": "claimable")"), STATE::CLAIMABLE},
        {Day(R"(, "state": "claimed")"), STATE::CLAIMED},
        {Day(R"(, "state": "unavailable")"), STATE::UNAVAILABLE},
        {Day(R"(, "state": "missed")"), STATE::MISSED},
        {Day(R"(, "state": "Claimed")"), STATE::CLAIMABLE},
        {Day(R"(, "state": "CLAIMED")"), STATE::CLAIMABLE},
        {Day(R"(, "state": "")"), STATE::CLAIMABLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        const DailyRewardProduct day(Object(c.day));
        ASSERT_TRUE(day.Product);
        EXPECT_EQ(day.Product->CategoryId, "coins");
        EXPECT_EQ(day.Product->ProductId, "pile");
        EXPECT_EQ(day.Product->Quantity, 3);
        EXPECT_EQ(day.State, c.state);
        // Holds even for the days whose state is CLAIMABLE: without an action token there is
        // nothing to claim.
        EXPECT_FALSE(day.IsClaimable());
        // Writing, reading and writing again gives the same text, also for the days whose state
        // was defaulted.
        EXPECT_EQ(day.ToJSON()->ToString(), DailyRewardProduct(day.ToJSON()).ToJSON()->ToString());
    }
}

TEST(DailyRewardProductTest, WritesTheReferenceThenTheTokenThenTheStateAndReadsItBack) {
    DailyRewardProduct day(Object(Day()));
    // A token that is passed in is taken over instead of a new one being made.
    const auto token = day.CreateActionToken(std::make_shared<ActionToken>(
        Object(R"({"action_id": "daily_reward", "date": 1700000000000, "action_token": "tok-1"})")));
    // The state is set after the token, because creating a token makes the day CLAIMABLE and would
    // overwrite MISSED.
    day.SetState(STATE::MISSED);
    const auto json = day.ToJSON();
    EXPECT_EQ(json->Keys(), (std::vector<std::string>{"category_id", "product_id", "quantity", "action_token", "state"}));
    EXPECT_EQ(json->Get("state")->Value(), "missed");

    // Goes through text and not through the object just written, so the copy can share nothing
    // with the first day.
    const DailyRewardProduct again(JSON::Parse(json->ToString())->AsObject());
    ASSERT_TRUE(again.ActionToken);
    EXPECT_EQ(again.ActionToken->action_token(), token->action_token());
    EXPECT_EQ(again.ActionToken->action_id, "daily_reward");
    EXPECT_EQ(again.State, STATE::MISSED);
    EXPECT_EQ(again.Product->ToJSON()->ToString(), day.Product->ToJSON()->ToString());
}

TEST(DailyRewardProductTest, TokensMakeTheDayClaimableAndConsumingClaimsIt) {
    // Starts as unavailable, so the CLAIMABLE state below can only come from creating the token.
    DailyRewardProduct day(Object(Day(R"(, "state": "unavailable")")));
    // Called without a token, the day makes one itself, with its own action id and a non-empty
    // token text.
    const auto token = day.CreateActionToken();
    ASSERT_TRUE(token);
    EXPECT_EQ(token->action_id, "daily_reward");
    EXPECT_FALSE(token->action_token().empty());
    EXPECT_EQ(day.ActionToken, token);
    EXPECT_EQ(day.State, STATE::CLAIMABLE);
    EXPECT_TRUE(day.IsClaimable());

    day.ConsumeActionToken();
    EXPECT_FALSE(day.IsClaimable());
    EXPECT_EQ(day.State, STATE::CLAIMED);
    // After consuming, the token key is left out altogether and not written as null.
    EXPECT_EQ(day.ToJSON()->Keys(), (std::vector<std::string>{"category_id", "product_id", "quantity", "state"}));
}

TEST(DailyRewardProductTest, ANullObjectChangesNothingAndAnUnreadDayStillWrites) {
    DailyRewardProduct day;
    day.Init(nullptr);
    EXPECT_FALSE(day.Product);
    EXPECT_EQ(day.State, STATE::CLAIMABLE);
    // A day that was never read has no product, and its reference keys are left out while the
    // state is still written.
    EXPECT_EQ(day.ToJSON()->ToString(), R"({"state":"claimable"})");

    DailyRewardProduct read(Object(Day(R"(, "state": "claimed")")));
    // Init with null is no reset: the state and the product read before are kept.
    read.Init(nullptr);
    EXPECT_EQ(read.State, STATE::CLAIMED);
    EXPECT_TRUE(read.Product);
}

TEST(DailyRewardCheckinResponseTest, WritesBothFlagsAlwaysAndTheTokenOnlyWhenSet) {
    DailyRewardCheckinResponse state;
    state.SetShouldRestore(true);
    const auto json = state.ToJSON();
    // should_claim is written although it is false; the absent token gets no key.
    EXPECT_EQ(json->Keys(), (std::vector<std::string>{"should_restore", "should_claim"}));
    const DailyRewardCheckinResponse again(JSON::Parse(json->ToString())->AsObject());
    EXPECT_TRUE(again.ShouldRestore);
    EXPECT_FALSE(again.ShouldClaim);
    EXPECT_FALSE(again.ActionToken);

    state.CreateActionToken(std::make_shared<ActionToken>(Object(R"({"action_token": "tok-2"})")));
    state.SetShouldClaim(true);
    const DailyRewardCheckinResponse withToken(JSON::Parse(state.ToJSON()->ToString())->AsObject());
    ASSERT_TRUE(withToken.ActionToken);
    EXPECT_EQ(withToken.ActionToken->action_token(), "tok-2");
    EXPECT_TRUE(withToken.ShouldClaim);

    // Consuming the token also clears ShouldClaim but leaves ShouldRestore, which does not depend
    // on it.
    state.ConsumeActionToken();
    EXPECT_FALSE(state.ActionToken);
    EXPECT_FALSE(state.ShouldClaim);
    EXPECT_TRUE(state.ShouldRestore);
}

TEST(DailyRewardCheckinResponseTest, MissingKeysKeepTheFlags) {
    DailyRewardCheckinResponse state(Object(R"({"should_restore": true, "should_claim": true})"));
    // A key that is present overwrites its flag, even with false; a key that is absent leaves the
    // flag as it was. Init on a used object is therefore a merge.
    state.Init(Object(R"({"should_claim": false})"));
    EXPECT_TRUE(state.ShouldRestore);
    EXPECT_FALSE(state.ShouldClaim);
    state.Init(Object("{}"));
    EXPECT_TRUE(state.ShouldRestore);
    EXPECT_FALSE(state.ShouldClaim);
}

TEST(DailyRewardResetResponseTest, AlwaysHoldsATokenAndWritesTheProductsArray) {
    const DailyRewardResetResponse empty(Object("{}"));
    EXPECT_TRUE(empty.Products.empty());
    // The token object exists even when the JSON has none, and just its text is empty. A null
    // check cannot tell whether a token was received.
    ASSERT_TRUE(empty.ActionToken);
    EXPECT_TRUE(empty.ActionToken->action_token().empty());
    EXPECT_EQ(empty.ToJSON()->Keys().front(), "products");

    DailyRewardResetResponse reset(Object(
        R"({"products": [{"category_id": "coins", "product_id": "pile"}, {"category_id": "gems", "product_id": "bag"}],
            "action_token": {"action_id": "daily_reward", "action_token": "tok-3"}})"));
    ASSERT_EQ(reset.Products.size(), 2u);
    EXPECT_EQ(reset.ActionToken->action_token(), "tok-3");
    const DailyRewardResetResponse again(JSON::Parse(reset.ToJSON()->ToString())->AsObject());
    ASSERT_EQ(again.Products.size(), 2u);
    EXPECT_EQ(again.ActionToken->action_token(), "tok-3");

    // An emptied list is still written, as an array of length 0, so readers find the products key.
    reset.SetProducts({});
    EXPECT_EQ(reset.ToJSON()->Get("products")->Count(), 0);
}

TEST(DailyRewardRestorePriceTest, WithoutCurrencyAndSkuOnlyActiveAndPriceAreWritten) {
    const DailyRewardRestorePriceSingleInfos price(Object(R"({"active": true, "price": 40})"));
    EXPECT_FALSE(price.Currency.has_value());
    EXPECT_FALSE(price.Sku.has_value());
    EXPECT_EQ(price.ToJSON()->Keys(), (std::vector<std::string>{"active", "price"}));

    // Empty strings are treated like missing values when writing, so both keys are dropped just as
    // in the first case.
    const DailyRewardRestorePriceSingleInfos empty(Object(R"({"active": false, "price": 1, "currency": "", "sku": ""})"));
    EXPECT_EQ(empty.ToJSON()->Keys(), (std::vector<std::string>{"active", "price"}));
    const DailyRewardRestorePriceSingleInfos full(Object(R"({"active": true, "price": 2, "currency": "iap", "sku": "restore"})"));
    EXPECT_EQ(full.ToJSON()->ToString(), R"({"active":true,"price":2,"currency":"iap","sku":"restore"})");
}

} // namespace
