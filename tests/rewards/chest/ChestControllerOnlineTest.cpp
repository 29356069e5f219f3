/*
 * Checks which requests the online chest operations hand to the data loader and what they do with
 * the answer. The first fixture replaces the loader with a script: replies are queued, an
 * operation runs, and the recorded call is compared field by field. The second uses the real
 * loader, which refuses these routes, to show that a refusal leaves chest, cache and wallet as
 * they were. Buying is the one operation with several steps: it pays from the wallet, asks for the
 * chest, and credits the payment back if that request fails.
 */
#include "backend/request/ActionToken.h"
#include "rewards/chest/ChestAdmin.h"
#include "rewards/chest/ChestControllerOnline.h"
#include "tests/rewards/chest/ChestFixture.h"
#include "tests/shop/sdk/CatalogueFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using TestSupport::ErrorMessage;
using Vorbex::Services::MetaGame::Chest::ChestControllerOnline;
using Vorbex::Services::Security::ActionToken;
using CURRENCY = Vorbex::Services::MetaGame::Shop::CURRENCY;
using Kind = Vorbex::Services::MetaGame::Shop::ShopLoaderCall::Kind;
using UserChestList = ChestControllerOnline::UserChestList;
using UserChestPtr = ChestControllerOnline::UserChestPtr;

// Its ownership id and activation time differ from those in the answer below, so a result of
// "own-9 5000" can only come from the backend's reply and not from the chest passed in.
constexpr const char* kOwnedHour = R"({"category_id": "chests", "product_id": "hour", "activationTime": 3600000,
  "user_category_product_ownership_id": "own-7", "activatedAt": 1000})";
// Sells for 40 of each wallet currency.
constexpr const char* kPricedChest = R"({"category_id": "chests", "product_id": "hour", "activationTime": 3600000,
  "prices": {"premium_currency": 40, "soft_currency": 40, "coins": 40}})";
// What the backend answers: one owned chest, alone or in a list.
constexpr const char* kAnswered = R"({"category_id": "chests", "product_id": "hour",
  "user_category_product_ownership_id": "own-9", "activatedAt": 5000})";

std::string ListOf(const std::string& chest) { return "[" + chest + "]"; }

// The player's loads answered by a script.
class ChestControllerOnlineTest : public RewardsTests::ChestFixture {
protected:
    // The last call of the route.
    const ShopTests::ScriptedLoader::Recorded* Sent(const std::string& route) const {
        const auto& calls = loader->Calls();
        // Searches from the newest call backwards. The result points into the loader's own
        // records, so it must not be used after Rescript, and it is null when the route was never
        // called.
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->call.route == route) return &*it;
        return nullptr;
    }
    // A fresh script (the old one first: its end hands the loader back).
    void Rescript() {
        // Without this reset the new script would be built while the old one still exists, and the
        // old one's end would then hand the loader back over the new one.
        loader.reset();
        loader = std::make_unique<ShopTests::ScriptedLoader>();
    }
    // The chest and money requests (an answered chest also looks up its catalogue category).
    std::vector<std::string> Routes() const {
        std::vector<std::string> routes;
        for (const auto& recorded : loader->Calls())
            if (recorded.call.route.rfind("/shop/", 0) != 0) routes.push_back(recorded.call.route);
        return routes;
    }
};

TEST_F(ChestControllerOnlineTest, EachOperationSendsItsRouteFieldsAndDataKeyAndCachesAsItShould) {
    // A result read back: the owned chest's ownership id and activation ("none" when nothing came).
    using Outcome = std::function<std::string()>;
    // `start` sends the request and returns a second function that reads the result, which is why
    // the loop calls `c.start()()`. This lets operations with different promise types share one
    // table.
    struct Case {
        const char* name;
        std::function<Outcome()> start;
        const char* route;
        Kind kind;
        std::vector<std::string> fields;
        const char* dataKey;
        bool cached;
    };
    const auto read = [](const UserChestPtr& chest) {
        // The cast drops the decimals that to_string would print for a floating-point time, giving
        // "5000" instead of "5000.000000".
        return chest ? chest->UserCategoryProductOwnerShipId.value_or("?") + " " + std::to_string(static_cast<long long>(chest->ActivatedAt))
                     : std::string("none");
    };
    const auto one = [read](Engine::Promise<UserChestPtr> promise) -> Outcome {
        return [promise, read] { return promise.IsResolved() ? read(promise.Value()) : ErrorMessage(promise); };
    };
    const auto list = [read](Engine::Promise<UserChestList> promise) -> Outcome {
        return [promise, read] {
            if (!promise.IsResolved()) return ErrorMessage(promise);
            // A list of another length is reported as its size, so a failed comparison shows how
            // many chests came.
            return promise.Value().size() == 1 ? read(promise.Value()[0]) : std::to_string(promise.Value().size());
        };
    };
    const ActionToken token("accelerate", nullptr);
    // Makes sure the token really has text, so that comparing the sent field with it later can't
    // pass on two empty strings.
    ASSERT_EQ(token.action_token().size(), 36u);
    const std::vector<std::string> owned = {"product_id", "user_category_product_ownership_id"};
    // Some rows look alike but differ on purpose. OpenOne and AccelerateOne share a route and are
    // told apart by the action token and by one chest or a list in the answer. ClaimFreeOne reads
    // a single chest but under the key "chests". OpenOne and ClaimFreeOne are the two whose answer
    // must not go into the MY_CHESTS cache.
    const Case cases[] = {
        {"GetMine", [&] { return list(ChestControllerOnline::GetMine()); }, "/chest/get/mine", Kind::List, {},
         "chests", true},
        {"ActivateOne", [&] { return list(ChestControllerOnline::ActivateOne(Owned(kOwnedHour))); },
         "/chest/activate", Kind::List, owned, "chests", true},
        {"ClaimOne", [&] { return one(ChestControllerOnline::ClaimOne(Owned(kOwnedHour))); }, "/chest/claim",
         Kind::One, owned, "chest", true},
        {"OpenOne", [&] { return one(ChestControllerOnline::OpenOne(Owned(kOwnedHour))); }, "/chest/open", Kind::One,
         owned, "chest", false},
        {"ClaimFreeOne", [&] { return one(ChestControllerOnline::ClaimFreeOne()); }, "/chest/claim/free", Kind::One,
         {}, "chests", false},
        {"AccelerateOne", [&] { return list(ChestControllerOnline::AccelerateOne(Owned(kOwnedHour), token)); },
         "/chest/open", Kind::List, {"product_id", "user_category_product_ownership_id", "action_token"}, "chests",
         true},
        {"Buy", [&] { return list(ChestControllerOnline::Buy(Chest(kPricedChest), CURRENCY::COINS, 1)); },
         "/chest/buy", Kind::List, {"product_id", "currency", "quantity"}, "chests", true},
    };
    StartWith(CURRENCY::COINS, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rescript();
        // Replies are used in the order they are queued, and a purchase sends its payment first,
        // so the rejection meets the payment and the chest answer meets the purchase. The purchase
        // still succeeds: a payment the backend could not be told about doesn't stop it.
        if (std::string(c.name) == "Buy") loader->Reject("OFFLINE SELECTED"); // the payment's own request
        loader->Reply(c.kind == Kind::List ? ListOf(kAnswered) : kAnswered);
        EXPECT_EQ(c.start()(), "own-9 5000");
        const auto* sent = Sent(c.route);
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->call.kind, c.kind);
        EXPECT_EQ(sent->FieldNames(), c.fields);
        // Index 1 is in range because every row with fields has at least two. Buy has "currency"
        // there and is skipped, as it sends no ownership id.
        if (!c.fields.empty() && c.fields[1] == "user_category_product_ownership_id") {
            EXPECT_EQ(sent->Field("product_id"), "hour");
            EXPECT_EQ(sent->Field("user_category_product_ownership_id"), "own-7");
        }
        EXPECT_EQ(sent->call.dataKey, c.dataKey);
        EXPECT_EQ(sent->call.cacheKey, c.cached ? std::optional<std::string>("MY_CHESTS") : std::nullopt);
        // From here on the request options are the same for every operation, so one that starts to
        // differ needs its own column in the table.
        EXPECT_TRUE(sent->call.useAppSlug);
        EXPECT_FALSE(sent->call.pathInStreamingAssets.has_value());
        EXPECT_FALSE(sent->call.adminUse);
        EXPECT_FALSE(sent->call.poolRequest);
        EXPECT_FALSE(sent->call.forceReset);
        EXPECT_TRUE(sent->call.needSDKInitialized);
        EXPECT_EQ(sent->call.file, nullptr);
        EXPECT_EQ(sent->call.nbCacheTime, 3);
        EXPECT_EQ(sent->call.timeUnit, Vorbex::Services::DevTools::Cache::TIME_UNIT::Hours);
        EXPECT_FALSE(sent->call.environment.has_value());
        if (c.fields.size() == 3 && c.fields[2] == "action_token") {
            EXPECT_EQ(sent->Field("action_token"), token.action_token()) << "the token's own text";
        }
    }
}

// Each currency has a price of 40, so 100 drops to 60 even though two chests are asked for. The
// quantity goes to the backend as "2", while the amount paid stays "40".
TEST_F(ChestControllerOnlineTest, BuyingSendsTheLowerCaseCurrencyAndTheQuantityAndDebitsOnePrice) {
    for (const auto& [currency, name] : {std::pair{CURRENCY::PREMIUM, "premium"}, std::pair{CURRENCY::SOFT, "soft"},
                                         std::pair{CURRENCY::COINS, "coins"}}) {
        SCOPED_TRACE(name);
        Rescript();
        StartWith(currency, 100);
        loader->Reply("null"); // the payment's own request: nothing to correct
        loader->Reply(ListOf(kAnswered));
        auto bought = ChestControllerOnline::Buy(Chest(kPricedChest), currency, 2);
        ASSERT_TRUE(bought.IsResolved()) << ErrorMessage(bought);
        ASSERT_EQ(bought.Value().size(), 1u);
        EXPECT_EQ(bought.Value()[0]->UserCategoryProductOwnerShipId, "own-9");
        // The order matters: the wallet is debited and the payment reported before the chest is
        // requested.
        EXPECT_THAT(Routes(), ElementsAre("/money_transaction/pay", "/chest/buy"));
        const auto* sent = Sent("/chest/buy");
        EXPECT_EQ(sent->Field("product_id"), "hour");
        EXPECT_EQ(sent->Field("currency"), name);
        EXPECT_EQ(sent->Field("quantity"), "2");
        EXPECT_EQ(Sent("/money_transaction/pay")->Field("amount"), "40");
        EXPECT_EQ(Balance(currency), 60) << "one price whatever the quantity";
    }
}

TEST_F(ChestControllerOnlineTest, WithoutAChestNothingIsSentOrPaid) {
    StartWith(CURRENCY::COINS, 100);
    const std::vector<std::string> errors = {
        ErrorMessage(ChestControllerOnline::ActivateOne(nullptr)),
        ErrorMessage(ChestControllerOnline::ClaimOne(nullptr)),
        ErrorMessage(ChestControllerOnline::OpenOne(nullptr)),
        ErrorMessage(ChestControllerOnline::AccelerateOne(nullptr, ActionToken("accelerate", nullptr))),
        ErrorMessage(ChestControllerOnline::Buy(nullptr, CURRENCY::COINS, 1)),
        ErrorMessage(Vorbex::Services::MetaGame::Chest::ChestAdmin::RemoveChest(nullptr)),
    };
    // Looks only for the word "chest", so the exact wording of each message is free to change. A
    // null chest must be rejected before any request or payment, which the two checks below
    // confirm.
    for (const auto& error : errors) EXPECT_THAT(error, ::testing::HasSubstr("chest"));
    EXPECT_THAT(loader->Calls(), IsEmpty());
    EXPECT_EQ(Balance(CURRENCY::COINS), 100);
}

// The real data loader, which refuses the player's chest routes before sending.
class ChestControllerOnlineRefusedTest : public RewardsTests::ChestFixtureOn<ShopTests::CatalogueFixture> {
protected:
    std::vector<std::string> LoadRoutes() const {
        std::vector<std::string> routes;
        for (const auto& load : loads) routes.push_back(load.call.route);
        return routes;
    }
    // Reads the raw stored text under the cache key, so even a saved empty list would count as
    // stored.
    static bool ChestsStored() { return !Stored(DataCache::GetCacheKey("MY_CHESTS")).empty(); }
};

TEST_F(ChestControllerOnlineRefusedTest, ARefusedRequestRejectsAndChangesNothingLocal) {
    StartWith(CURRENCY::SOFT, 100);
    const auto chest = Owned(kOwnedHour);
    const std::vector<std::string> errors = {
        ErrorMessage(ChestControllerOnline::GetMine()),
        ErrorMessage(ChestControllerOnline::ActivateOne(chest)),
        ErrorMessage(ChestControllerOnline::ClaimOne(chest)),
        ErrorMessage(ChestControllerOnline::OpenOne(chest)),
        ErrorMessage(ChestControllerOnline::ClaimFreeOne()),
        ErrorMessage(ChestControllerOnline::AccelerateOne(chest, ActionToken("accelerate", nullptr))),
    };
    for (const auto& error : errors) EXPECT_EQ(error, "OFFLINE SELECTED");
    // One load for each operation: the refusal is neither retried nor followed by a second
    // request. The loader was asked, yet the transport stays empty, so nothing left the device.
    EXPECT_EQ(loads.size(), errors.size());
    EXPECT_TRUE(transport.Sent().empty());
    EXPECT_FALSE(ChestsStored());
    // The chest passed in keeps its activation time, so ActivateOne and AccelerateOne don't change
    // it ahead of an answer.
    EXPECT_EQ(chest->ActivatedAt, 1000);
    EXPECT_EQ(Balance(CURRENCY::SOFT), 100);
}

// The payment is credited back when it went through; with too little money the wallet refused it, so nothing
// comes back, and the purchase is still handed to the loader.
TEST_F(ChestControllerOnlineRefusedTest, ARefusedPurchaseLeavesTheWalletAsItWas) {
    using Event = std::pair<std::string, std::int32_t>;
    // With 100 the wallet goes to 60 and back to 100, and three routes are loaded, ending with the
    // credit. With 30, below the price of 40, there is no wallet event and no payment route, only
    // the purchase itself.
    struct Case {
        std::int32_t balance;
        std::vector<Event> events;
        std::vector<std::string> routes;
    };
    const Case cases[] = {
        {100, {{"SOFTWalletChanged", 60}, {"SOFTWalletChanged", 100}},
         {"/money_transaction/pay", "/chest/buy", "/money_transaction/earn"}},
        {30, {}, {"/chest/buy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        // The recorded loads would otherwise carry over into the next round and spoil the
        // comparison of routes.
        loads.clear();
        StartWith(CURRENCY::SOFT, c.balance);
        // Starts recording after the balance is set, so that the starting amount is not among the
        // events.
        const auto events = RecordWalletEvents();
        auto bought = ChestControllerOnline::Buy(Chest(kPricedChest), CURRENCY::SOFT, 2);
        // Drives the purchase until it settles, including the credit, before the balance is read.
        Run(bought);
        ASSERT_TRUE(bought.IsRejected());
        EXPECT_EQ(ErrorMessage(bought), "OFFLINE SELECTED");
        EXPECT_EQ(Balance(CURRENCY::SOFT), c.balance);
        EXPECT_EQ(events->seen, c.events);
        EXPECT_EQ(LoadRoutes(), c.routes);
        // The credit is told to the backend as the payment was.
        if (c.routes.size() == 3) {
            // The third load is the credit, as the route list above has just shown. It must name
            // 40, the amount paid, and not 80 for the two chests.
            EXPECT_THAT(loads[2].parameters, ::testing::HasSubstr(R"("amount":40)"));
        }
        EXPECT_TRUE(transport.Sent().empty());
        EXPECT_FALSE(ChestsStored());
        // Clears the dispatcher so that the recorder of this round is not still registered in the
        // next one.
        Vorbex::Services::DevTools::Event::EventDispatcher::ResetForTests();
    }
}

} // namespace
