/*
 * Exercises the operations that change a player's achievements: setting or incrementing a value,
 * claiming prizes, and the administrator's update. A change is applied and saved locally first,
 * then sent through the loader, and a later backend answer may correct values, quantities, tokens
 * or the profile. Tests follow this path by seeding the cache, running the call, checking local
 * state and the recorded load, and, where an answer matters, calling Deliver() and checking again.
 * Answers are scripted at the loader for most of this; the last group uses a local server, which
 * also covers a request that does not pass through the loader.
 */
#include "rewards/achievements/AchievementsAdmin.h"
#include "rewards/achievements/AchievementsController.h"

#include "backend/account/Account.h"
#include "backend/loader/DataLoader.h"
#include "backend/request/VorbexError.h"
#include "backend/settings/WorkspaceSettings.h"
#include "engine/scene/FrameLoop.h"
#include "engine/settings/Settings.h"
#include "engine/web/WebTransport.h"
#include "shop/controller/ShopController.h"
#include "tests/rewards/achievements/AchievementsFixture.h"
#include "tests/support/TestServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using RewardsTests::AchievementsFixture;
using ShopTests::Object;
using ShopTests::Text;
using TestSupport::ErrorMessage;
using testing::ElementsAre;
using Vorbex::Services::MetaGame::Account;
using Vorbex::Services::MetaGame::Achievements::AchievementsAdmin;
using Vorbex::Services::MetaGame::Achievements::AchievementsController;
using Vorbex::Services::MetaGame::Shop::ShopController;

// Opal and jade may be owned many times; the tiara is owned once already and cannot be owned more.
constexpr const char* kPrizes = R"({
  "gems": {"category_id": "gems", "multiOwnership": true, "products": [
    {"product_id": "opal", "category_id": "gems", "name": "Opal"},
    {"product_id": "jade", "category_id": "gems", "name": "Jade"}]},
  "crowns": {"category_id": "crowns", "multiOwnership": false, "products": [
    {"product_id": "tiara", "category_id": "crowns", "name": "Tiara", "level": 1, "quantity": 1}]}
})";

// Builds one threshold as JSON, with a single unit of the product as its prize. An empty token
// leaves out actionToken altogether, which makes a threshold that ClaimReward cannot spend. Token
// "t2" gives action id "act-t2".
std::string Threshold(int value, const std::string& product, const std::string& token = "",
                      const std::string& category = "gems") {
    std::string json = R"({"value": )" + std::to_string(value) + R"(, "prize": {"category_id": ")" + category +
                       R"(", "product_id": ")" + product + R"(", "quantity": 1})";
    if (!token.empty()) json += R"(, "actionToken": {"action_id": "act-)" + token + R"(", "action_token": ")" + token + R"("})";
    return json + "}";
}

// Joins thresholds in the order given, so their position here is the index that the tests and the
// backend's tokens refer to. Names are inserted unescaped and must not contain quotes.
std::string AchievementJson(const std::string& id, const std::string& name, int value,
                            const std::vector<std::string>& thresholds) {
    std::string json = R"({"id": ")" + id + R"(", "name": ")" + name + R"(", "user_value": )" + std::to_string(value) +
                       R"(, "thresholds": [)";
    // The comma goes in front of all but the first item, so an empty list gives a valid empty
    // array.
    for (std::size_t i = 0; i < thresholds.size(); ++i) json += (i ? "," : "") + thresholds[i];
    return json + "]}";
}

class AchievementsControllerTest : public AchievementsFixture {
protected:
    using CURRENCY = Vorbex::Services::MetaGame::Shop::CURRENCY;

    void SetUp() override {
        AchievementsFixture::SetUp();
        // Puts the prizes in the shop's cache, so products can be granted without a backend. It
        // has to follow the base SetUp, which prepares the fixture it relies on.
        Cache(false, kPrizes);
    }

    // The player's cached achievements, the miner at `minerValue` (thresholds 10, 20, 50: opal, jade, opal).
    void CacheAchievements(int minerValue, const std::vector<std::pair<std::string, std::string>>& others = {}) {
        // The key list grows along with the entries, since the catalogue reads just the
        // achievements named in ACHIEVEMENT_KEYS. The miner always comes first.
        std::string keys = R"("miner")";
        CacheEntry("ACHIEVEMENTS_miner",
                   AchievementJson("miner", "Miner", minerValue,
                                   {Threshold(10, "opal"), Threshold(20, "jade"), Threshold(50, "opal")}));
        for (const auto& [id, json] : others) {
            keys += R"(, ")" + id + R"(")";
            CacheEntry("ACHIEVEMENTS_" + id, json);
        }
        CacheEntry("ACHIEVEMENT_KEYS", keys);
    }

    // Backend answers through the loader seam, per route, held until Deliver (they come after the local
    // change); other routes are refused as the data loader does.
    void Answer(const std::string& route, const std::string& data) { answers_[route].push_back(data); }
    // Hooks two functions into the loader: the first supplies a scripted answer, the second says
    // whether a call has one. Both look at answers_ when a call is made, so Answer() may add to
    // the queues before or after this.
    void ScriptLoads() {
        // The data loader answers the routes without a scripted answer: the shop's catalogue from its cache (its
        // own object, as in the game), the refusals.
        ShopLoader::SetScriptForTests(
            [this](const ShopLoaderCall& call) {
                // One handle goes back to the caller and another stays in held_ beside its data;
                // resolving the stored one in Deliver() settles the caller's. front() needs a
                // non-empty queue, which the second function ensures.
                Engine::Promise<ShopLoader::JSONNodePtr> held;
                auto& queue = answers_[call.route];
                held_.emplace_back(held, queue.front());
                queue.pop_front();
                return held;
            },
            [this](const ShopLoaderCall& call) {
                // find() is used so that asking about an unscripted route does not create an empty
                // queue for it. A used-up queue counts as no answer, and the call goes to the data
                // loader again.
                const auto found = answers_.find(call.route);
                return found != answers_.end() && !found->second.empty();
            });
    }
    void Deliver() {
        // The list is taken out before anything is resolved, because a continuation may start
        // another scripted load, and adding that to held_ during the loop would invalidate the
        // iteration.
        auto held = std::move(held_);
        held_.clear();
        for (auto& [promise, data] : held) promise.Resolve(Vorbex::Libs::JSON::JSON::Parse(data));
        // Gives the continuations of the resolved promises a run and then a few frames, so that
        // their effects are in place when Deliver() returns.
        Run(Engine::Promise<void>::Resolved());
        for (int i = 0; i < 5; ++i) Engine::FrameLoop::Step(0.25);
    }

    // Fetches the achievement object in use, not a fresh parse, so a test can also write to it.
    // Null follows a rejection, which is reported as a failure here.
    static AchievementsController::AchievementPtr Held(const std::string& id) {
        auto one = AchievementsController::GetOne(id);
        Run(one);
        EXPECT_TRUE(one.IsResolved()) << ErrorMessage(one);
        return one.IsResolved() ? one.Value() : nullptr;
    }
    // Returns -1 when the product cannot be had, which keeps a failed lookup apart from a product
    // owned zero times.
    static std::int32_t Owned(const std::string& category, const std::string& product) {
        auto found = ShopController::GetProduct(category, product);
        Run(found);
        if (!found.IsResolved()) ADD_FAILURE() << ErrorMessage(found);
        return found.IsResolved() && found.Value() ? found.Value()->Quantity : -1;
    }
    static std::vector<std::string> Ids(const Vorbex::Services::MetaGame::Achievements::Model::AchievementReward& reward) {
        std::vector<std::string> ids;
        // A null product appears as "none" and one without an id as an empty string, so neither is
        // lost from the comparison.
        for (const auto& product : reward.Products) ids.push_back(product ? product->ProductId.value_or("") : "none");
        return ids;
    }
    // Searches from the newest load backwards, so a repeated route gives its latest call. The
    // pointer leads into loads and should be read before loads changes.
    const Load* LastLoad(const std::string& route) const {
        for (auto it = loads.rbegin(); it != loads.rend(); ++it)
            if (it->call.route == route) return &*it;
        return nullptr;
    }
    // Parses what was saved, which can differ from the object in memory; several tests compare the
    // two.
    static std::shared_ptr<Vorbex::Libs::JSON::JSONObject> StoredAchievement(const std::string& id) {
        return Object(StoredData("ACHIEVEMENTS_" + id));
    }

    // Answers waiting per route, used in the order in which they were added.
    std::map<std::string, std::deque<std::string>> answers_;
    // Calls already made whose answers wait for Deliver().
    std::vector<std::pair<Engine::Promise<ShopLoader::JSONNodePtr>, std::string>> held_;
};

TEST_F(AchievementsControllerTest, SetUserValuePassesAThresholdOnceAndSendsTheForm) {
    CacheAchievements(8);

    // Going from 8 to 12 passes the threshold 10, hence the result true.
    auto first = AchievementsController::SetUserValue("miner", 12);
    Run(first);
    ASSERT_TRUE(first.IsResolved()) << ErrorMessage(first);
    EXPECT_TRUE(first.Value());
    EXPECT_EQ(Held("miner")->UserValue, 12);
    EXPECT_EQ(StoredAchievement("miner")->Get("user_value")->AsInt(), 12);

    const Load* sent = LastLoad("/achievements/send");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->parameters, R"({"key":"miner","value":12,"increment":false})");
    EXPECT_FALSE(sent->call.dataKey);
    EXPECT_FALSE(sent->call.cacheKey);
    EXPECT_FALSE(sent->call.pathInStreamingAssets);
    EXPECT_TRUE(sent->call.useAppSlug);
    EXPECT_FALSE(sent->call.adminUse);
    EXPECT_TRUE(sent->call.poolRequest);
    EXPECT_FALSE(sent->call.forceReset);
    EXPECT_TRUE(sent->call.needSDKInitialized);
    EXPECT_EQ(sent->call.nbCacheTime, 3);
    EXPECT_EQ(sent->call.timeUnit, Vorbex::Services::DevTools::Cache::TIME_UNIT::Hours);

    // From 12 to 12 nothing is passed. The threshold 10 was reached by the earlier call and does
    // not count again.
    auto again = AchievementsController::SetUserValue("miner", 12);
    Run(again);
    ASSERT_TRUE(again.IsResolved()) << ErrorMessage(again);
    EXPECT_FALSE(again.Value());

    auto increment = AchievementsController::IncrementUserValue("miner", 10);
    Run(increment);
    ASSERT_TRUE(increment.IsResolved()) << ErrorMessage(increment);
    EXPECT_TRUE(increment.Value()) << "12 + 10 passes 20";
    // The form carries the step of 10 with increment set, not the new total of 22.
    EXPECT_EQ(LastLoad("/achievements/send")->parameters, R"({"key":"miner","value":10,"increment":true})");
}

TEST_F(AchievementsControllerTest, GetOneOfAnAbsentIdReloadsOnceThenRejects) {
    CacheAchievements(0);
    auto loaded = AchievementsController::GetAll(false);
    Run(loaded);
    // The instance is remembered so that the reload can be recognised by a different object.
    // Rejecting without a reload would leave the pointer as it was.
    const auto before = AchievementsCatalogue::Instance();

    auto missing = AchievementsController::GetOne("nobody", false);
    Run(missing);
    ASSERT_TRUE(missing.IsRejected());
    EXPECT_EQ(ErrorMessage(missing), "Achievement nobody not found");
    EXPECT_NE(AchievementsCatalogue::Instance(), before) << "one forced reload";
}

TEST_F(AchievementsControllerTest, SendUserValueAndClaimGrantsEveryPassedPrizeInOrder) {
    CacheAchievements(8);

    // From 8 to 25 the thresholds 10 and 20 are passed but 50 is not, so opal and jade are
    // granted, in threshold order and one of each.
    auto claimed = AchievementsController::SetUserValueAndClaim("miner", 25, false);
    Run(claimed);
    ASSERT_TRUE(claimed.IsResolved()) << ErrorMessage(claimed);
    EXPECT_THAT(Ids(*claimed.Value()), ElementsAre("opal", "jade"));
    EXPECT_EQ(claimed.Value()->User, Account::GetMyLocalProfile());
    EXPECT_EQ(Owned("gems", "opal"), 1);
    EXPECT_EQ(Owned("gems", "jade"), 1);
    EXPECT_EQ(StoredAchievement("miner")->Get("user_value")->AsInt(), 25);
    ASSERT_TRUE(LastLoad("/achievements/send/claim"));
    EXPECT_EQ(LastLoad("/achievements/send/claim")->parameters, R"({"key":"miner","value":25})");

    // From scratch, an old value of 15 grants the prize of 10 a second time.
    Held("miner")->UserValue = 15;
    // Counting normally, 15 to 25 would pass only 20. With the last argument true the old value is
    // disregarded, so 10 counts as well and both quantities rise to 2.
    auto scratch = AchievementsController::SetUserValueAndClaim("miner", 25, true);
    Run(scratch);
    ASSERT_TRUE(scratch.IsResolved()) << ErrorMessage(scratch);
    EXPECT_THAT(Ids(*scratch.Value()), ElementsAre("opal", "jade"));
    EXPECT_EQ(Owned("gems", "opal"), 2);
    EXPECT_EQ(Owned("gems", "jade"), 2);

    // 25 + 5 makes 30, which lies between 20 and 50, so no prize is due. The rejection concerns
    // the reward only: the new value is kept in memory and saved.
    auto none = AchievementsController::IncrementUserValueAndClaim("miner", 5);
    Run(none);
    ASSERT_TRUE(none.IsRejected());
    EXPECT_EQ(ErrorMessage(none), "No waiting reward for this achievement : Miner");
    EXPECT_EQ(Held("miner")->UserValue, 30);
    EXPECT_EQ(StoredAchievement("miner")->Get("user_value")->AsInt(), 30) << "the value stays stored and saved";
    EXPECT_EQ(Owned("gems", "opal"), 2);
}

TEST_F(AchievementsControllerTest, ClaimRewardSpendsTheFirstTokenOnly) {
    // Tokened stands at 30, past both thresholds, but only the second holds a token. Reaching a
    // threshold is therefore not enough for a claim. The crowner's prize is the tiara, which is
    // already owned.
    CacheAchievements(25, {{"crowner", AchievementJson("crowner", "Crowner", 5, {Threshold(1, "tiara", "t9", "crowns")})},
                           {"tokened", AchievementJson("tokened", "Tokened", 30,
                                                       {Threshold(10, "opal"), Threshold(20, "jade", "t2")})}});

    auto claimed = AchievementsController::ClaimReward("tokened", CURRENCY::COINS);
    Run(claimed);
    ASSERT_TRUE(claimed.IsResolved()) << ErrorMessage(claimed);
    EXPECT_THAT(Ids(*claimed.Value()), ElementsAre("jade"));
    EXPECT_EQ(Owned("gems", "jade"), 1);
    EXPECT_EQ(Owned("gems", "opal"), 0);
    ASSERT_TRUE(LastLoad("/achievements/claim"));
    EXPECT_EQ(LastLoad("/achievements/claim")->parameters, R"({"action_id":"act-t2","action_token":"t2"})");
    // The token is removed from the saved entry too, so a later run cannot spend it again.
    EXPECT_FALSE(StoredAchievement("tokened")->Get("thresholds")->AsArray()->Get(1)->AsObject()->Has("actionToken"));

    // The opal at threshold 10 is still not claimable, as it has no token, so with t2 gone nothing
    // is left.
    auto second = AchievementsController::ClaimReward("tokened", CURRENCY::COINS);
    Run(second);
    ASSERT_TRUE(second.IsRejected());
    EXPECT_EQ(ErrorMessage(second), "No reward available");
    EXPECT_EQ(Owned("gems", "jade"), 1);

    // A product owned as often as it may be is paid in the compensation currency.
    auto compensated = AchievementsController::ClaimReward("crowner", CURRENCY::COINS);
    Run(compensated);
    ASSERT_TRUE(compensated.IsResolved()) << ErrorMessage(compensated);
    EXPECT_THAT(Ids(*compensated.Value()), ElementsAre("tiara"));
    // The tiara is still listed in the reward, but its quantity stays at 1 because crowns do not
    // allow multiple ownership.
    EXPECT_EQ(Owned("crowns", "tiara"), 1);
    EXPECT_EQ(Balance(CURRENCY::COINS), 50);
}

TEST_F(AchievementsControllerTest, AClaimWhosePrizeTheShopLacksPassesTheRejectionOnWithTheTokenSpent) {
    // The ghost is missing from the cached prizes, so the claim gets as far as the shop and fails
    // there.
    CacheAchievements(0, {{"ghostly", AchievementJson("ghostly", "Ghostly", 5, {Threshold(1, "ghost", "tg")})}});
    auto catalogue = ShopController::GetCatalogue(false);
    Run(catalogue);
    ASSERT_TRUE(catalogue.IsResolved());
    // Asks the shop for the same product directly to obtain its own error; the claim must pass on
    // exactly this message.
    auto direct = catalogue.Value()->AddProductQuantity(
        std::make_shared<Vorbex::Services::MetaGame::Shop::ShopProductRef>(Object(R"({"category_id": "gems", "product_id": "ghost", "quantity": 1})")),
        false, CURRENCY::COINS, false);
    Run(direct);
    ASSERT_TRUE(direct.IsRejected());

    auto claimed = AchievementsController::ClaimReward("ghostly", CURRENCY::COINS);
    Run(claimed);
    ASSERT_TRUE(claimed.IsRejected());
    EXPECT_EQ(ErrorMessage(claimed), ErrorMessage(direct));
    // The load is recorded although the claim was rejected: the token is sent and removed before
    // the shop's refusal comes back, and it is not restored afterwards.
    EXPECT_TRUE(LastLoad("/achievements/claim")) << "the token was sent";
    EXPECT_FALSE(Held("ghostly")->Thresholds->at(0)->ActionToken);
    EXPECT_FALSE(StoredAchievement("ghostly")->Get("thresholds")->AsArray()->Get(0)->AsObject()->Has("actionToken"));
}

TEST_F(AchievementsControllerTest, TheSendAnswerSetsTheBackendValueAndRegistersTokensAtTheirIndex) {
    CacheAchievements(8);
    ScriptLoads();
    EnableInfoLines(LogSource::Achievements);
    // "threshold" is an index into the miner's three thresholds. Index 1 is the one at 20; index 7
    // does not exist and is logged and skipped.
    Answer("/achievements/send", R"({"achievements": {"miner": 21, "other": 3}, "action_tokens": [
        {"action_id": "a1", "action_token": "t1", "data": {"threshold": 1}},
        {"action_id": "a7", "action_token": "t7", "data": {"threshold": 7}}]})");

    auto set = AchievementsController::SetUserValue("miner", 12);
    // The call resolves while the answer is still held, so the caller does not wait for the
    // backend. Only Deliver() lets the answer replace 12 with 21.
    Run(set);
    ASSERT_TRUE(set.IsResolved()) << ErrorMessage(set);
    Deliver();
    const auto miner = Held("miner");
    EXPECT_EQ(miner->UserValue, 21) << "the backend's value wins";
    EXPECT_EQ(miner->Thresholds->at(1)->ActionToken, "t1");
    EXPECT_EQ(miner->Thresholds->at(1)->ActionId, "a1");
    EXPECT_FALSE(miner->Thresholds->at(0)->ActionToken);
    EXPECT_TRUE(log->Contains(Engine::LogType::Log, "Got action token for a threshold that does not exist : 7"));
    // An answer with tokens is saved, since a token kept only in memory would be lost with the
    // next run.
    const auto stored = StoredAchievement("miner");
    EXPECT_EQ(stored->Get("user_value")->AsInt(), 21);
    EXPECT_TRUE(stored->Get("thresholds")->AsArray()->Get(1)->AsObject()->Has("actionToken"));

    // Without tokens the backend's value is taken but nothing is saved.
    Answer("/achievements/send", R"({"achievements": {"miner": 40}})");
    auto plain = AchievementsController::SetUserValue("miner", 22);
    Run(plain);
    Deliver();
    // Memory and storage differ here: the object takes the backend's 40, while the stored entry
    // keeps the 22 from the local change.
    EXPECT_EQ(Held("miner")->UserValue, 40);
    EXPECT_EQ(StoredAchievement("miner")->Get("user_value")->AsInt(), 22);
}

TEST_F(AchievementsControllerTest, ClaimAnswersHandTheProfileOn) {
    CacheAchievements(8, {{"tokened", AchievementJson("tokened", "Tokened", 30, {Threshold(20, "jade", "t2")})}});
    ScriptLoads();
    Answer("/achievements/claim", R"({"products": [], "profile": {"id": "player-1", "username": "Claimer"}})");
    // Two answers are queued on one route, so the first grant below gets "Jules" and the second
    // gets the empty profile.
    Answer("/achievements/send/claim", R"({"products": [], "profile": {"id": "player-1", "username": "Jules"}})");
    Answer("/achievements/send/claim", R"({"products": [], "profile": {}})");

    auto claimed = AchievementsController::ClaimReward("tokened", CURRENCY::COINS);
    Run(claimed);
    ASSERT_TRUE(claimed.IsResolved()) << ErrorMessage(claimed);
    // The session is opened after the claim and before its answer arrives, under the id that the
    // answers' profiles carry.
    OpenSession("player-1");
    Deliver();
    EXPECT_EQ(Account::GetMyLocalProfile()->UserName, "Claimer") << "the claim's User is merged";

    auto granted = AchievementsController::SetUserValueAndClaim("miner", 12, false);
    Run(granted);
    ASSERT_TRUE(granted.IsResolved()) << ErrorMessage(granted);
    Deliver();
    EXPECT_EQ(Account::GetMyLocalProfile()->UserName, "Jules") << "the profile is merged";

    // A name set by hand makes an unwanted merge visible. The value then goes from 12 to 25 and
    // passes 20, so the claim does reach the backend and uses the second answer.
    Account::GetMyLocalProfile()->UserName = "Kept";
    auto again = AchievementsController::SetUserValueAndClaim("miner", 25, false);
    Run(again);
    Deliver();
    EXPECT_EQ(Account::GetMyLocalProfile()->UserName, "Kept") << "an empty profile is not merged";
}

TEST_F(AchievementsControllerTest, AnswersHandTheirProductsToTheShop) {
    CacheAchievements(8, {{"tokened", AchievementJson("tokened", "Tokened", 30, {Threshold(20, "jade", "t2")})}});
    ScriptLoads();
    // The backend's quantities win over the local grant; a product the answer leaves out keeps its own.
    Answer("/achievements/claim", R"({"products": [{"product_id": "jade", "category_id": "gems", "quantity": 6}]})");
    Answer("/achievements/send/claim", R"({"products": [{"product_id": "opal", "category_id": "gems", "quantity": 9},
        {"product_id": "tiara", "category_id": "crowns", "quantity": 1}], "profile": {}})");

    auto claimed = AchievementsController::ClaimReward("tokened", CURRENCY::COINS);
    Run(claimed);
    ASSERT_TRUE(claimed.IsResolved()) << ErrorMessage(claimed);
    EXPECT_EQ(Owned("gems", "jade"), 1) << "granted locally first";
    Deliver();
    // The answer's 6 replaces the local quantity of 1 and is not added to it, which would give 7.
    EXPECT_EQ(Owned("gems", "jade"), 6);

    // From 8 to 12 the opal is granted locally, then the answer sets it to 9. Jade is absent from
    // this answer and keeps the 6 from the previous one.
    auto granted = AchievementsController::SetUserValueAndClaim("miner", 12, false);
    Run(granted);
    ASSERT_TRUE(granted.IsResolved()) << ErrorMessage(granted);
    Deliver();
    EXPECT_EQ(Owned("gems", "opal"), 9);
    EXPECT_EQ(Owned("gems", "jade"), 6);
    EXPECT_EQ(Owned("crowns", "tiara"), 1);
    // Dropping the cache's lists makes the last check read the catalogue again, so a merge held
    // only in memory would not pass.
    DataCache::ClearLists();
    EXPECT_EQ(Owned("gems", "opal"), 9) << "the merged catalogue is saved";
}

TEST_F(AchievementsControllerTest, SetUserValueAndClaimMultipleCollectsThePrizesOneAfterTheOther) {
    CacheAchievements(8, {{"seller", AchievementJson("seller", "Seller", 0, {Threshold(100, "opal")})}});
    EnableInfoLines(LogSource::Achievements);
    // Seller is inserted first, and the data sent at the end shows the same order. Its value 5 is
    // far below 100, so a first achievement without a prize must not stop the miner's from being
    // collected.
    AchievementsController::ValueMap values;
    values.InsertOrAssign("seller", 5);
    values.InsertOrAssign("miner", 25);

    auto claimed = AchievementsController::SetUserValueAndClaimMultiple(values);
    Run(claimed);
    ASSERT_TRUE(claimed.IsResolved()) << ErrorMessage(claimed);
    EXPECT_THAT(Ids(*claimed.Value()), ElementsAre("opal", "jade"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Log, "No reward for achievement Seller"));
    EXPECT_EQ(StoredAchievement("seller")->Get("user_value")->AsInt(), 5);
    ASSERT_TRUE(LastLoad("/achievements/send/claim/multiple"));
    // The values travel as a JSON text inside the "data" field, which is why their quotes are
    // escaped.
    EXPECT_EQ(LastLoad("/achievements/send/claim/multiple")->parameters, R"({"data":"{\"seller\":5,\"miner\":25}"})");
}

// --- over HTTP ------------------------------------------------------------------------------------------------

class AchievementsHttpTest : public AchievementsControllerTest {
protected:
    // The base setup comes first, as it installs the replacements that are changed here. The
    // application's slug "gems" becomes the first part of the request paths, and the production
    // host is pointed at the local server, whose certificate file the transport is told to accept.
    void SetUp() override {
        AchievementsControllerTest::SetUp();
        application->application = Vorbex::Services::DevTools::Request::SelectedApplication{"gems", "1.4.2"};
        UseRealTransport();
        Engine::WebTransport::SetCaFile(server.CaFile());
        Engine::Settings::Set(Vorbex::Services::Nimbrel::WorkspaceSettings::kProductionHostSetting,
                              "127.0.0.1:" + std::to_string(server.Port()));
    }

    // A member is built before SetUp() runs, so the port and the certificate file are available
    // there.
    TestSupport::TestServer server{TestSupport::TestServer::Options{true}};
};

TEST_F(AchievementsHttpTest, SetMultipleUserValuesWarnsSkipsUnknownKeysAndPostsDirectly) {
    CacheAchievements(8);
    EnableInfoLines(LogSource::Achievements);
    server.Serve("/gems/achievements/send/multiple", TestSupport::Reply::Json(R"({"status": 1, "data": {"ok": 1}})"));
    AchievementsController::ValueMap values;
    values.InsertOrAssign("miner", 12);
    // No achievement has this key. It is logged and skipped in the local update, but the posted
    // data below still contains it.
    values.InsertOrAssign("nobody", 3);

    auto set = AchievementsController::SetMultipleUserValues(values);
    Run(set);
    ASSERT_TRUE(set.IsResolved()) << ErrorMessage(set);
    EXPECT_TRUE(set.Value());
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "This feature should not be used for the moment !"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Log, "Achievement not found with key : nobody"));
    EXPECT_EQ(StoredAchievement("miner")->Get("user_value")->AsInt(), 12);

    // The answer is only logged: step until its line appears.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!log->Contains(Engine::LogType::Log, R"("ok":1)") && std::chrono::steady_clock::now() < deadline) {
        Engine::FrameLoop::Step(0.25);
        Engine::WebTransport::Wait(5);
    }
    EXPECT_TRUE(log->Contains(Engine::LogType::Log, R"("ok":1)")) << "the answer is logged";
    ASSERT_EQ(server.RequestCount(), 1u);
    const auto request = server.Request(0);
    EXPECT_EQ(request.path, "/gems/achievements/send/multiple");
    EXPECT_EQ(request.Field("data"), R"({"miner":12,"nobody":3})");
    // The load record has no entry for this route although the server got the request, so such a
    // post cannot be checked or scripted through the loader.
    EXPECT_FALSE(LastLoad("/achievements/send/multiple")) << "not through the loader";
}

TEST_F(AchievementsHttpTest, TheAdministratorUpdateReloadsTheCatalogue) {
    // Both routes must be served: the update is posted first, and the reload it triggers then
    // supplies the catalogue with which the promise resolves.
    server.Serve("/gems/admin/application/module/update", TestSupport::Reply::Json(R"({"status": 1, "data": {}})"));
    server.Serve("/gems/admin/achievements/get",
                 TestSupport::Reply::Json(R"({"status": 1, "data": {"achievements": {"miner": {"name": "Miner"}}}})"));

    auto updated = AchievementsAdmin::Update(Object(R"({"module": "achievements", "config": "{}"})"));
    Run(updated);
    ASSERT_TRUE(updated.IsResolved()) << ErrorMessage(updated);
    ASSERT_TRUE(updated.Value()->Achievements.Find("miner"));
    // Exactly two requests are expected, and their positions 0 and 1 prove that the reload follows
    // the update.
    ASSERT_EQ(server.RequestCount(), 2u);
    const auto request = server.Request(0);
    EXPECT_EQ(request.path, "/gems/admin/application/module/update");
    EXPECT_EQ(request.Field("module"), "achievements");
    EXPECT_EQ(request.Field("config"), "{}");
    EXPECT_EQ(request.Field("token"), "member-token");
    const Load* sent = LastLoad("/admin/application/module/update");
    ASSERT_TRUE(sent);
    EXPECT_TRUE(sent->call.adminUse);
    EXPECT_FALSE(sent->call.poolRequest);
    EXPECT_FALSE(sent->call.dataKey);
    EXPECT_EQ(server.Request(1).path, "/gems/admin/achievements/get");
}

TEST_F(AchievementsHttpTest, WithoutAMemberSessionTheUpdateIsRefusedAndNothingReloads) {
    // Removing the sessions takes away the member token that the update otherwise sends along.
    members->sessions.clear();

    auto updated = AchievementsAdmin::Update(Object(R"({"module": "achievements"})"));
    Run(updated);
    ASSERT_TRUE(updated.IsRejected());
    EXPECT_EQ(BackendTests::ErrorCode(updated), 607);
    EXPECT_EQ(ErrorMessage(updated), "You are not logged in.");
    // The refusal happens before anything is sent, and the rejected update does not go on to the
    // reload.
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_FALSE(LastLoad("/admin/achievements/get"));
}

} // namespace
