/*
 * Checks the wire names of the currencies and how Transaction reads and writes its JSON. Reading
 * and writing are tested apart because their shapes differ: a movement is read from
 * "coins_transaction" but written under "coin_transactions", so only the balance survives a round
 * trip.
 */
#include "engine/settings/Clock.h"
#include "foundation/json/JSON.h"
#include "shop/money/CURRENCY_METHODS.h"
#include "shop/money/Transaction.h"
#include "tests/backend/cache/CacheFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using Dovix::VorbexSDK::Services::MetaGame::Shop::Model::CURRENCY_METHODS;
using Vorbex::Services::MetaGame::DateTime;
using Vorbex::Services::MetaGame::Money::Transaction;
using Vorbex::Services::MetaGame::Money::TransactionSource;
using Vorbex::Services::MetaGame::Shop::CURRENCY;

using TransactionTest = BackendTests::CacheFixture;

// Counts from the 1970 epoch, so 0 stands for a record without a date.
DateTime AtSeconds(std::int64_t seconds) { return DateTime(std::chrono::seconds(seconds)); }

// Values outside the enum, such as 9 and -1, get the same name as NONE, "coins", and do not fail.
TEST(CurrencyMethodsTest, WireNames) {
    const struct {
        CURRENCY currency;
        const char* wire;
    } cases[] = {
        {CURRENCY::PREMIUM, "premium_currency"}, {CURRENCY::SOFT, "soft_currency"},
        {CURRENCY::COINS, "coins"},              {CURRENCY::IAP, "IAP"},
        {CURRENCY::NONE, "coins"},               {static_cast<CURRENCY>(9), "coins"},
        {static_cast<CURRENCY>(-1), "coins"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CURRENCY_METHODS::GetString(c.currency), c.wire) << static_cast<int>(c.currency);
}

// The balance keys are tried in a fixed order, coins, premium, then soft, whatever their order in
// the JSON: soft 3 before premium 40 still reads as premium 40. With no usable key a new record
// stays at PREMIUM and 0.
TEST_F(TransactionTest, ReadsTheFirstBalanceThatHoldsAValueAndTheMovement) {
    const struct {
        const char* json;
        CURRENCY currency;
        std::int32_t balance;
        std::int32_t amount;
        TransactionSource source;
        std::int64_t dateSeconds;
    } cases[] = {
        // 0 is a value, and "coins" is tried first.
        {R"({"premium_currency":40,"coins":0})", CURRENCY::COINS, 0, 0, TransactionSource::NONE, 0},
        {R"({})", CURRENCY::PREMIUM, 0, 0, TransactionSource::NONE, 0},
        // false and "" count as absent.
        {R"({"coins":false,"premium_currency":"","soft_currency":12})", CURRENCY::SOFT, 12, 0, TransactionSource::NONE,
         0},
        {R"({"soft_currency":3,"premium_currency":40})", CURRENCY::PREMIUM, 40, 0, TransactionSource::NONE, 0},
        {R"({"coins":75,"coins_transaction":{"amout":25,"source":2,"date":86400}})", CURRENCY::COINS, 75, 25,
         TransactionSource::PAYMENT, 86400},
        // The backend's spelling is "amout".
        {R"({"coins_transaction":{"amount":25,"source":1}})", CURRENCY::PREMIUM, 0, 0, TransactionSource::GIFT, 0},
        // A movement that is not an object reads as an empty one.
        {R"({"coins":5,"coins_transaction":7})", CURRENCY::COINS, 5, 0, TransactionSource::NONE, 0},
    };
    for (const auto& c : cases) {
        const Transaction transaction(Object(c.json));
        EXPECT_EQ(transaction.Currency, c.currency) << c.json;
        EXPECT_EQ(transaction.Balance, c.balance) << c.json;
        EXPECT_EQ(transaction.Amount, c.amount) << c.json;
        EXPECT_EQ(transaction.TransactionSource, c.source) << c.json;
        EXPECT_EQ(transaction.Date, AtSeconds(c.dateSeconds)) << c.json;
    }

    // Without a balance key the record keeps what it had.
    Transaction kept;
    // SOFT and 7 differ from a new record's PREMIUM and 0, so the test can tell a kept value from
    // a reset one.
    kept.Currency = CURRENCY::SOFT;
    kept.Balance = 7;
    kept.Init(Object(R"({"coins":false})"));
    EXPECT_EQ(kept.Currency, CURRENCY::SOFT);
    EXPECT_EQ(kept.Balance, 7);
}

TEST_F(TransactionTest, WritesTheBackendsShapeDatedOnTheLocalClock) {
    const Transaction made(CURRENCY::COINS, 500, TransactionSource::NONE);
    const std::int64_t localNow = Engine::Clock::LocalNowMilliseconds();
    // The comparison has no tolerance: the constructor and this reading must see the same
    // millisecond.
    EXPECT_EQ(made.Date, DateTime(std::chrono::milliseconds(localNow)));
    EXPECT_EQ(made.Balance, 0);
    // The date is written in whole seconds, hence the division by 1000, and a balance of 0 is
    // still written out.
    EXPECT_EQ(made.ToJSON()->ToString(), R"({"coin_transactions":{"amount":500,"source":0,"date":)" +
                                             std::to_string(localNow / 1000) + R"(},"coins":0})");

    // A date before 1970 truncates toward zero; no balance key for IAP or NONE.
    Transaction store(CURRENCY::IAP, -3, TransactionSource::PAYMENT);
    // -1500 ms becomes -1 s; rounding down would give -2.
    store.Date = DateTime(std::chrono::milliseconds(-1500));
    EXPECT_EQ(store.ToJSON()->ToString(), R"({"coin_transactions":{"amount":-3,"source":2,"date":-1}})");
    store.Currency = CURRENCY::NONE;
    EXPECT_EQ(store.ToJSON()->ToString(), R"({"coin_transactions":{"amount":-3,"source":2,"date":-1}})");
}

// The balance of 77 comes back through its "soft_currency" key. The amount of 500, the source and
// the date were written under a key the reader does not look at, so they return to 0, NONE and the
// epoch.
TEST_F(TransactionTest, AWrittenRecordReadBackKeepsOnlyItsBalance) {
    Transaction written(CURRENCY::SOFT, 500, TransactionSource::GIFT);
    written.Balance = 77;
    const Transaction read(Vorbex::Libs::JSON::JSON::Parse(written.ToJSON()->ToString())->AsObject());
    EXPECT_EQ(read.Currency, CURRENCY::SOFT);
    EXPECT_EQ(read.Balance, 77);
    EXPECT_EQ(read.Amount, 0);
    EXPECT_EQ(read.TransactionSource, TransactionSource::NONE);
    EXPECT_EQ(read.Date, AtSeconds(0));
}

} // namespace
