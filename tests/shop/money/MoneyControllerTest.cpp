/*
 * Checks that MoneyController treats the local wallet as the first truth: an operation changes and
 * saves the balance, announces it by an event, and only then asks the backend. The returned
 * promise settles on the local result without waiting for an answer, and a later answer may
 * replace the balance. The fixture's scripted loader records the calls and can hold, release or
 * fail their answers. A recorder collects the wallet events, and the stored profile is read back
 * to see what was saved.
 */
#include "backend/request/Encryption.h"
#include "engine/prefs/Preferences.h"
#include "foundation/errors/ArgumentOutOfRangeError.h"
#include "foundation/errors/KeyNotFoundError.h"
#include "foundation/json/JSONNumberFormat.h"
#include "tests/shop/support/ShopFixture.h"
#include "tests/support/KilledChild.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using BackendTests::ErrorMessage;
using ShopTests::ScriptedLoader;
using ShopTests::ShopFixture;
using ::testing::ElementsAre;
using ::testing::Pair;
using Promise = Engine::Promise<std::shared_ptr<Vorbex::Services::MetaGame::Money::WalletView>>;

class MoneyControllerTest : public ShopFixture {};

// Earn and Pay send a request, while the mock operations and SetWalletBalance change the wallet
// and raise the event without one. An operation that fails leaves balance, events and calls
// untouched. A negative earn lowers the balance and keeps its route and sign: 20 becomes 15 and
// "-5" is sent to the earn route.
TEST_F(MoneyControllerTest, OperationsChangeTheLocalWalletAnnounceItAndTellTheBackend) {
    using Op = std::function<Promise()>;
    // The overflow rows sit on the 32-bit edge: 20 + 2147483647 is too large, and so is the
    // opposite of -2147483648. That smallest number is written as -2147483647 - 1 because
    // 2147483648 alone does not fit an int.
    const struct {
        const char* name;
        Op run;
        CURRENCY currency;
        std::int32_t start;
        std::optional<std::string> error; // none: resolves with the balance
        std::int32_t balance;
        // True means exactly one event, carrying the currency's own event name and the new
        // balance.
        bool event;
        std::optional<std::string> route;
        std::string sentAmount;
    } cases[] = {
        {"earn", [] { return MoneyController::Earn(CURRENCY::COINS, 30, TransactionSource::GIFT); }, CURRENCY::COINS,
         20, std::nullopt, 50, true, "/money_transaction/earn", "30"},
        {"pay all", [] { return MoneyController::Pay(CURRENCY::COINS, 20, TransactionSource::PAYMENT); },
         CURRENCY::COINS, 20, std::nullopt, 0, true, "/money_transaction/pay", "20"},
        {"pay too much", [] { return MoneyController::Pay(CURRENCY::COINS, 30, TransactionSource::NONE); },
         CURRENCY::COINS, 20, "You don't have enough COINS", 20, false, std::nullopt, ""},
        {"negative earn", [] { return MoneyController::Earn(CURRENCY::COINS, -5, TransactionSource::NONE); },
         CURRENCY::COINS, 20, std::nullopt, 15, true, "/money_transaction/earn", "-5"},
        {"negative earn beyond", [] { return MoneyController::Earn(CURRENCY::SOFT, -30, TransactionSource::NONE); },
         CURRENCY::SOFT, 20, "You don't have enough SOFT", 20, false, std::nullopt, ""},
        {"earn beyond the range",
         [] { return MoneyController::Earn(CURRENCY::SOFT, 2147483647, TransactionSource::NONE); }, CURRENCY::SOFT,
         20, "Value was either too large or too small for the target type.", 20, false, std::nullopt, ""},
        {"mock payment of the smallest amount",
         [] { return MoneyController::MockPayment(CURRENCY::SOFT, -2147483647 - 1); },
         CURRENCY::SOFT, 20, "Value was either too large or too small for the target type.", 20, false, std::nullopt,
         ""},
        {"mock earning", [] { return MoneyController::MockEarning(CURRENCY::SOFT, 7); }, CURRENCY::SOFT, 0,
         std::nullopt, 7, true, std::nullopt, ""},
        {"mock payment", [] { return MoneyController::MockPayment(CURRENCY::PREMIUM, 5); }, CURRENCY::PREMIUM, 8,
         std::nullopt, 3, true, std::nullopt, ""},
        {"mock negative payment", [] { return MoneyController::MockPayment(CURRENCY::PREMIUM, -5); },
         CURRENCY::PREMIUM, 8, std::nullopt, 13, true, std::nullopt, ""},
        {"set balance", [] { return MoneyController::SetWalletBalance(CURRENCY::COINS, 99); }, CURRENCY::COINS, 20,
         std::nullopt, 99, true, std::nullopt, ""},
        {"get wallet", [] { return MoneyController::GetWallet(CURRENCY::PREMIUM); }, CURRENCY::PREMIUM, 4,
         std::nullopt, 4, false, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith(c.currency, c.start);
        // Calls add up over the rows, so each row compares with the count taken just before it
        // runs.
        const std::size_t callsBefore = loader->Calls().size();
        const auto events = RecordWalletEvents();

        const Promise result = c.run();
        if (c.error) {
            ASSERT_TRUE(result.IsRejected());
            EXPECT_EQ(ErrorMessage(result), *c.error);
        } else {
            // The view handed back must already hold the new balance, in agreement with the wallet
            // read afterwards.
            ASSERT_TRUE(result.IsResolved());
            EXPECT_EQ(result.Value()->Currency, c.currency);
            EXPECT_EQ(result.Value()->Amount, c.balance);
        }
        EXPECT_EQ(Balance(c.currency), c.balance);
        if (c.event) {
            EXPECT_THAT(events->seen, ElementsAre(Pair(MoneyController::WalletChangedEvent(c.currency), c.balance)));
        } else {
            EXPECT_TRUE(events->seen.empty());
        }
        ASSERT_EQ(loader->Calls().size(), callsBefore + (c.route ? 1 : 0));
        if (c.route) {
            EXPECT_EQ(loader->Calls().back().call.route, *c.route);
            EXPECT_EQ(loader->Calls().back().Field("amount"), c.sentAmount);
        }
        // Clears the dispatcher so that this row's recorder does not go on listening during the
        // next one.
        Vorbex::Services::DevTools::Event::EventDispatcher::ResetForTests();
    }
}

// Pins both the form and the loading options, so that a changed argument or default shows up here.
// The order of the fields is checked as well as their names.
TEST_F(MoneyControllerTest, TheRequestIsAPooledTransactionLoadWithTheSignedForm) {
    StartWith(CURRENCY::PREMIUM, 10);
    ASSERT_TRUE(MoneyController::Pay(CURRENCY::PREMIUM, 4, TransactionSource::PAYMENT).IsResolved());
    ASSERT_EQ(loader->Calls().size(), 1u);
    const auto& recorded = loader->Calls()[0];
    EXPECT_THAT(recorded.FieldNames(), ElementsAre("amount", "source", "timestamp", "amountKey", "currency"));
    EXPECT_EQ(recorded.Field("amount"), "4");
    // The source travels as the number of the enum value, in text form.
    EXPECT_EQ(recorded.Field("source"), "2");
    EXPECT_EQ(recorded.call.parameters->Get("timestamp")->AsDouble(), static_cast<double>(kNow));
    // The key is computed from the amount and the timestamp, so it must use the very time sent in
    // the form. A second reading of the clock could give a key that does not match its own
    // request.
    EXPECT_EQ(recorded.Field("amountKey"), Vorbex::Services::DevTools::Encryption::Encrypt(4, kNow));
    // The wallet's backend name is sent, not the name of the enum value.
    EXPECT_EQ(recorded.Field("currency"), "premium_currency");

    const auto& call = recorded.call;
    EXPECT_EQ(call.kind, ScriptedLoader::Call::Kind::One);
    EXPECT_EQ(call.dataKey, "transaction");
    EXPECT_EQ(call.cacheKey, std::nullopt);
    EXPECT_TRUE(call.useAppSlug);
    EXPECT_EQ(call.pathInStreamingAssets, std::nullopt);
    EXPECT_FALSE(call.adminUse);
    EXPECT_TRUE(call.poolRequest);
    EXPECT_FALSE(call.forceReset);
    EXPECT_TRUE(call.needSDKInitialized);
    EXPECT_EQ(call.file, nullptr);
    EXPECT_EQ(call.nbCacheTime, 3);
    EXPECT_EQ(call.timeUnit, Vorbex::Services::DevTools::Cache::TIME_UNIT::Hours);
    EXPECT_EQ(call.environment, std::nullopt);
}

// The script runs at the moment the loader is called, so what it copies is the state at that
// point. Saving or announcing after the request would leave the old balance or a count of zero
// here.
TEST_F(MoneyControllerTest, TheWalletIsSavedAndAnnouncedBeforeTheBackendIsAsked) {
    StartWith(CURRENCY::COINS, 20);
    const auto events = RecordWalletEvents();
    // These starting values fail the checks below, so the test cannot pass if the script is never
    // run.
    std::string storedAtCall;
    std::size_t eventsAtCall = 0;
    Vorbex::Services::MetaGame::Shop::ShopLoader::SetScriptForTests([&](const ScriptedLoader::Call&) {
        storedAtCall = Stored("UserAccount_LOCAL");
        eventsAtCall = events->seen.size();
        // The earn resolves all the same, which shows that it does not wait for the backend.
        return ScriptedLoader::Answer(); // never answers
    });
    ASSERT_TRUE(MoneyController::Earn(CURRENCY::COINS, 5, TransactionSource::NONE).IsResolved());
    EXPECT_NE(storedAtCall.find(R"("coins":25)"), std::string::npos) << storedAtCall;
    EXPECT_EQ(eventsAtCall, 1u);
}

TEST_F(MoneyControllerTest, ALaterAnswerSetsTheBackendsBalanceAndAFailedOneChangesNothing) {
    StartWith(CURRENCY::COINS, 20);
    const auto events = RecordWalletEvents();
    // One hold for each of the three earns below, so that their answers can be given later, one at
    // a time, by index.
    loader->Hold();
    loader->Hold();
    loader->Hold();
    const Promise earned = MoneyController::Earn(CURRENCY::COINS, 30, TransactionSource::NONE);
    ASSERT_TRUE(earned.IsResolved());
    EXPECT_EQ(earned.Value()->Amount, 50);
    ASSERT_TRUE(MoneyController::Earn(CURRENCY::COINS, 1, TransactionSource::NONE).IsResolved());
    ASSERT_TRUE(MoneyController::Earn(CURRENCY::COINS, 1, TransactionSource::NONE).IsResolved());
    // 20 + 30 + 1 + 1, all applied locally while the three answers are outstanding.
    EXPECT_EQ(Balance(CURRENCY::COINS), 52);

    // Only the balance counts: not its currency, nor the movement.
    loader->Release(0, R"({"soft_currency":80,"coins_transaction":{"amout":999}})");
    // The 80 replaces the 52 and is not added to it. It goes to COINS, the currency of the
    // request, although the answer names another one, so SOFT stays at 0.
    EXPECT_EQ(Balance(CURRENCY::COINS), 80);
    EXPECT_EQ(Balance(CURRENCY::SOFT), 0);
    // The view from the first earn is a snapshot: neither the later earns nor the answer alter it.
    EXPECT_EQ(earned.Value()->Amount, 50);
    EXPECT_NE(Stored("UserAccount_LOCAL").find(R"("coins":80)"), std::string::npos);
    // Three events come from the local changes and the fourth from the answer, so displays follow
    // the backend's correction too.
    EXPECT_THAT(events->seen, ElementsAre(Pair("COINSWalletChanged", 50), Pair("COINSWalletChanged", 51),
                                          Pair("COINSWalletChanged", 52), Pair("COINSWalletChanged", 80)));

    // A failed request and an answer of null both leave the balance as it is, raise no event and
    // log no error.
    loader->Fail(1, "Cannot resolve destination host");
    loader->Release(2, "null");
    EXPECT_EQ(Balance(CURRENCY::COINS), 80);
    EXPECT_EQ(events->seen.size(), 4u);
    EXPECT_EQ(log->Count(Engine::LogType::Error), 0u);
}

// Unlike MockPayment, which turns a payment of -5 into a gain of 5, Pay rejects a negative amount.
TEST_F(MoneyControllerTest, ANegativePaymentIsRefusedWithNothingChanged) {
    StartWith(CURRENCY::COINS, 20);
    const auto events = RecordWalletEvents();
    const Promise refused = MoneyController::Pay(CURRENCY::COINS, -100, TransactionSource::NONE);
    ASSERT_TRUE(refused.IsRejected());
    EXPECT_THROW(std::rethrow_exception(refused.Error()), ArgumentOutOfRangeError);
    EXPECT_EQ(Balance(CURRENCY::COINS), 20);
    EXPECT_TRUE(events->seen.empty());
    EXPECT_TRUE(loader->Calls().empty());
    // 120 is 20 + 100, the balance that would have been saved had the negative payment been
    // applied before the refusal.
    EXPECT_EQ(Stored("UserAccount_LOCAL").find(R"("coins":120)"), std::string::npos);
}

// The missing wallet must come back as a rejected promise. An exception thrown by the call itself
// would escape the loop, since nothing here catches it.
TEST_F(MoneyControllerTest, CurrenciesWithoutAWalletAreRefused) {
    const auto events = RecordWalletEvents();
    const std::vector<std::pair<const char*, std::function<Promise()>>> operations = {
        {"earn IAP", [] { return MoneyController::Earn(CURRENCY::IAP, 5, TransactionSource::NONE); }},
        {"pay NONE", [] { return MoneyController::Pay(CURRENCY::NONE, 5, TransactionSource::NONE); }},
        {"mock IAP", [] { return MoneyController::MockEarning(CURRENCY::IAP, 5); }},
        {"get NONE", [] { return MoneyController::GetWallet(CURRENCY::NONE); }},
        {"set IAP", [] { return MoneyController::SetWalletBalance(CURRENCY::IAP, 5); }},
    };
    for (const auto& [name, run] : operations) {
        const Promise result = run();
        ASSERT_TRUE(result.IsRejected()) << name;
        EXPECT_THROW(std::rethrow_exception(result.Error()), KeyNotFoundError) << name;
    }
    EXPECT_TRUE(events->seen.empty());
    EXPECT_TRUE(loader->Calls().empty());
}

// PREMIUM is listed with 0 although nothing set it. SOFT is filled first but comes last, so the
// order does not follow the order of writing.
TEST_F(MoneyControllerTest, GetWalletsGivesEveryWalletOfTheProfile) {
    StartWith(CURRENCY::SOFT, 3);
    StartWith(CURRENCY::COINS, 9);
    const auto wallets = MoneyController::GetWallets();
    ASSERT_TRUE(wallets.IsResolved());
    std::vector<std::pair<CURRENCY, std::int32_t>> seen;
    for (const auto& [currency, view] : wallets.Value()) seen.emplace_back(currency, view->Amount);
    EXPECT_THAT(seen, ElementsAre(Pair(CURRENCY::COINS, 9), Pair(CURRENCY::PREMIUM, 0), Pair(CURRENCY::SOFT, 3)));
}

TEST_F(MoneyControllerTest, WithTheRealLoaderThePlayerRouteIsRefusedBeforeSendingAndTheLocalChangeStands) {
    // Removes the scripted loader, so the request takes the real path down to the transport.
    loader.reset();
    StartWith(CURRENCY::COINS, 20);
    const Promise earned = MoneyController::Earn(CURRENCY::COINS, 5, TransactionSource::NONE);
    ASSERT_TRUE(earned.IsResolved());
    // Gives a queued request several frames to leave before the transport is checked.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(Balance(CURRENCY::COINS), 25);
    EXPECT_TRUE(transport.Sent().empty());
    EXPECT_EQ(log->Count(Engine::LogType::Error), 0u);
}

// The signature is made while the request is being built, so a failure there keeps the call from
// reaching the loader. The wallet has changed by then, and the promise still resolves with 20 + 5
// = 25.
TEST_F(MoneyControllerTest, WithoutTheSigningSettingsTheMovementStaysLocalAndTheErrorIsLogged) {
    Engine::Settings::Set(Vorbex::Services::DevTools::Encryption::kKeySetting, "");
    StartWith(CURRENCY::COINS, 20);
    const Promise earned = MoneyController::Earn(CURRENCY::COINS, 5, TransactionSource::NONE);
    ASSERT_TRUE(earned.IsResolved());
    EXPECT_EQ(earned.Value()->Amount, 25);
    EXPECT_TRUE(loader->Calls().empty());
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "signing-key"));
}

// The balance has to be on disk by the time Earn returns, as the killed process gets no chance to
// save on its way out.
TEST_F(MoneyControllerTest, AProcessKilledRightAfterAnEarnKeepsTheNewBalance) {
    const std::string file = File().string();
    Engine::Testing::RunInKilledChild([&] {
        // The child opens the preferences file itself, and the parent reads the same file once the
        // child is gone.
        Engine::Preferences::OpenFile(file);
        StartWith(CURRENCY::COINS, 20);
        // A failed expectation in the child would not reach the parent's test, so failure is given
        // by an exit code. _exit ends the process at once, without running exit handlers.
        if (!MoneyController::Earn(CURRENCY::COINS, 40, TransactionSource::NONE).IsResolved()) ::_exit(5);
    });
    UseFile();
    // Restarting makes the parent load its state from the file, so 20 + 40 = 60 can only come from
    // what the child wrote.
    Restart();
    EXPECT_EQ(Balance(CURRENCY::COINS), 60);
}

} // namespace
