/*
 * Plays daily reward series day by day against the controller and checks day states, tokens,
 * recorded dates, balances and granted jade. The fixture packages a JSON list of days, sets a zone
 * with a clock change and pins the clock; a test then moves the clock and checks in, claims,
 * restores or resets. A Get can record today's check-in as well as load the list, so the clock has
 * to be moved before Days() is called. Clock, cache and profile are reached through static calls,
 * so tests that loop over cases run TearDown() and SetUp() again for each.
 */
#include "backend/account/DeviceCulture.h"
#include "backend/application/Application.h"
#include "backend/application/ApplicationController.h"
#include "backend/packaged/StreamingAssets.h"
#include "engine/settings/Clock.h"
#include "foundation/json/JSON.h"
#include "rewards/dailyrewards/DailyRewardController.h"
#include "tests/shop/controller/ControllerFixture.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using Vorbex::Services::MetaGame::DailyRewards::DailyRewardController;
using Vorbex::Services::MetaGame::DailyRewards::Model::DailyRewardProduct;
using Vorbex::Services::Security::ActionToken;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using PurchaseFailureReason = Platform::Purchasing::PurchaseFailureReason;
using DayList = DailyRewardController::DayList;
using Vorbex::Services::MetaGame::DateTime;
using Vorbex::Services::MetaGame::DeviceCulture;

// A POSIX zone rule, where the sign counts hours west: -1 is UTC+1. Summer time runs from the last
// Sunday of March until 03:00 on the last Sunday of October.
constexpr const char* kZone = "CET-1CEST,M3.5.0,M10.5.0/3";
// The first day of the series in most tests (winter: UTC+1).
constexpr local_days kD{2024y / 1 / 10};

// Seven days of jade, day c giving 8^c: the owned quantity read in octal tells how often each day was granted.
std::string Series(int length = 7, const std::string& dayOne = "jade") {
    // Series(3) gives quantities 1, 8 and 64. A length above 10 would overflow the int quantity.
    std::string json = "[";
    int quantity = 1;
    for (int c = 0; c < length; ++c, quantity *= 8) {
        // dayOne replaces the product of index 1, the second day; the other days stay jade, so one
        // list can mix a grant that works with one that fails.
        json += std::string(c ? ", " : "") + R"({"category_id": "gems", "product_id": ")" +
                (c == 1 ? dayOne : std::string("jade")) + R"(", "quantity": )" + std::to_string(quantity) + "}";
    }
    return json + "]";
}

// Prices are keyed by currency. There is deliberately no premium entry here: the "no entry" case
// of the refusal test depends on that key being absent.
constexpr const char* kRestorePrices = R"({"daily_reward": {"restore_price": {
    "coins": {"active": true, "price": 50, "currency": "coins"},
    "iap": {"active": true, "price": 0, "currency": "iap", "sku": "ruby"}}}})";

// Starts each test at noon on kD with a packaged seven-day series and remembers the jade already
// owned, so that grants can be measured as a difference.
class DailyRewardControllerTest : public ShopTests::ControllerFixture {
protected:
    using CURRENCY = Vorbex::Services::MetaGame::Shop::CURRENCY;
    using STATE = DailyRewardProduct::STATE;
    using Application = Vorbex::Services::Nimbrel::Application;

    void SetUp() override {
        ControllerFixture::SetUp();
        StreamingAssets::SetFolderForTests(packaged_.Path().string());
        // The zone comes before At(), which converts local times with the offset of the zone in
        // use.
        Engine::Clock::SetLocalZoneForTests(kZone);
        Package(Series());
        At(kD, 12h);
        jadeBefore_ = Product("gems", "jade")->Quantity;
    }

    // Opening the stream truncates the file, so a second call replaces the whole list. The
    // temporary stream closes at the end of the statement, before a load can read the file.
    void Package(const std::string& days) { std::ofstream(packaged_ / "daily_rewards.json") << days; }
    // Puts the application record straight into the cache, so a restore finds its prices there.
    static void Modules(const std::string& modules) {
        DataCache::CacheOne<Application>("APPLICATION",
                                         std::make_shared<Application>(Object(R"({"slug": "jewel", "modules": )" +
                                                                              modules + "}")));
    }

    // Pins the clock to a local time of the zone in use.
    static void At(local_days date, milliseconds timeOfDay) {
        const std::int64_t local = duration_cast<milliseconds>((date + timeOfDay).time_since_epoch()).count();
        std::int64_t utc = local - Engine::Clock::LocalOffsetMilliseconds(local);
        // The first pass looks the offset up as if the local time were UTC, which can be wrong
        // near a clock change; this one looks it up at the estimate. For 01:30 on 31 March 2024
        // the first pass takes two hours and lands on 23:30 UTC the evening before; the second
        // takes one hour and gives the right 00:30 UTC.
        utc = local - Engine::Clock::LocalOffsetMilliseconds(utc);
        Engine::Clock::SetForTests(utc);
    }

    // Runs a promise and returns its value. A rejection fails the test with its error text but
    // does not stop it: the caller goes on with a default T, such as an empty list or a null
    // pointer, so T must be default constructible.
    template <class T>
    static T Settled(const Engine::Promise<T>& promise) {
        Run(promise);
        EXPECT_TRUE(promise.IsResolved()) << Error(promise);
        return promise.IsResolved() ? promise.Value() : T{};
    }
    static DayList Days() { return Settled(DailyRewardController::Get(false, true)); }
    // True when this very call recorded a new day; false when today is already recorded, or when
    // the series is broken or waits to be claimed.
    static bool CheckIn() { return Settled(DailyRewardController::Checkin(false)); }
    // A Get on each day from `first` on, at noon.
    static void CheckInOn(local_days first, int count) {
        for (int i = 0; i < count; ++i) {
            At(first + days{i}, 12h);
            Days();
        }
    }

    static std::vector<STATE> States(const DayList& list) {
        std::vector<STATE> states;
        for (const auto& day : list) states.push_back(day->State);
        return states;
    }
    static std::vector<STATE> States() { return States(Settled(DailyRewardController::GetList(false, true))); }
    // How often each day's reward was granted since the test began.
    std::vector<int> Grants() const {
        // Peels off one octal digit per day, lowest first: a growth of 9 jade gives 1, then 1, so
        // days 0 and 1 were granted once each. An eighth grant of one day would carry into the
        // next day's digit.
        int granted = Product("gems", "jade")->Quantity - jadeBefore_;
        std::vector<int> counts;
        for (int c = 0; c < 7; ++c, granted /= 8) counts.push_back(granted % 8);
        return counts;
    }
    // Rounds the stored time down to its date, so a comparison with Start() or Last() says nothing
    // about the time of day.
    static local_days Start() { return floor<days>(Account::GetMyLocalProfile()->DailyRewardStrikeStart); }
    static local_days Last() { return floor<days>(Account::GetMyLocalProfile()->LastCheckin); }
    // A day without a token gives an empty string, while an index past the end of the list throws.
    static std::string TokenOf(const DayList& list, std::size_t index) {
        const auto& token = list.at(index)->ActionToken;
        return token ? token->action_token() : std::string();
    }
    // The token kept in the controller's check-in response, which is compared with the token held
    // by the day itself.
    static std::string StateToken() {
        const auto& token = DailyRewardController::GetCheckinResponse()->ActionToken;
        return token ? token->action_token() : std::string();
    }
    // A series of that start and last check-in, no longer broken, whose last check-in gave day `index` its token.
    static DayList ExpectRecorded(local_days start, local_days last, int index) {
        // The dates and the flag are compared before Days() is called, as that Get could itself
        // record a check-in and hide that the action under test had not.
        EXPECT_EQ(Start(), start);
        EXPECT_EQ(Last(), last);
        EXPECT_FALSE(DailyRewardController::ShouldRestore());
        DayList list = Days();
        const auto& day = list.at(static_cast<std::size_t>(index));
        EXPECT_EQ(day->State, CLAIMABLE);
        EXPECT_EQ(StateToken(), TokenOf(list, static_cast<std::size_t>(index)));
        // The token's data carries the zero-based index of the day it was made for.
        EXPECT_EQ(day->ActionToken->data->Get("reward_key")->AsInt(), index);
        return list;
    }

    static constexpr STATE CLAIMABLE = STATE::CLAIMABLE;
    static constexpr STATE CLAIMED = STATE::CLAIMED;
    static constexpr STATE UNAVAILABLE = STATE::UNAVAILABLE;
    static constexpr STATE MISSED = STATE::MISSED;

    // Lives as long as the fixture object, so a test that runs SetUp() again keeps the folder and
    // overwrites its list.
    TestSupport::TempFolder packaged_;
    int jadeBefore_ = 0;
};

TEST_F(DailyRewardControllerTest, TheFirstGetRecordsDayZeroAndASecondThatDayChangesNothing) {
    const DayList first = Days();
    EXPECT_THAT(States(first), ElementsAre(CLAIMABLE, UNAVAILABLE, UNAVAILABLE, UNAVAILABLE, UNAVAILABLE,
                                           UNAVAILABLE, UNAVAILABLE));
    EXPECT_EQ(Start(), kD);
    EXPECT_EQ(Last(), kD);
    // Start() and Last() drop the time of day; this shows that the stored value is itself
    // midnight, although the check-in came at noon.
    EXPECT_EQ(Account::GetMyLocalProfile()->LastCheckin, DateTime{kD});
    // Without this, two missing tokens would compare equal as empty strings in the next check.
    ASSERT_FALSE(TokenOf(first, 0).empty());
    EXPECT_EQ(StateToken(), TokenOf(first, 0));
    const auto data = first[0]->ActionToken->data;
    EXPECT_EQ(first[0]->ActionToken->action_id, "daily_reward");
    EXPECT_EQ(data->ToString(),
              R"({"reward_key":0,"reward":{"category_id":"gems","product_id":"jade","quantity":1}})");
    // One pending day does not raise ShouldClaim, which is set once the series has run its length.
    // NeedToClaim below is already true with this single claimable day.
    EXPECT_FALSE(DailyRewardController::ShouldClaim());
    EXPECT_FALSE(DailyRewardController::ShouldRestore());

    // Almost twelve hours later but still the same date, so there is nothing new to record.
    At(kD, 23h + 59min);
    EXPECT_FALSE(CheckIn());
    const DayList second = Days();
    // The cache's own day objects, unchanged.
    EXPECT_EQ(second[0], first[0]);
    EXPECT_THAT(States(second), ElementsAreArray(States(first)));
    EXPECT_EQ(StateToken(), TokenOf(first, 0));
    EXPECT_EQ(Settled(DailyRewardController::GetCurrentIndex()), 0);
    EXPECT_TRUE(Settled(DailyRewardController::NeedToClaim()));
}

TEST_F(DailyRewardControllerTest, ConsecutiveDaysHandOutTokensInTurnAndMidnightSeparatesTwoDays) {
    // This check-in and the next are two minutes apart, 23:59 and 00:01. They count as two days
    // because dates are compared, not elapsed hours.
    At(kD, 23h + 59min);
    ASSERT_TRUE(CheckIn());
    // Claimed before the restart, so the list below also shows that a claimed day stays claimed in
    // the next run.
    Settled(DailyRewardController::Claim(Days()[0]));
    EXPECT_THAT(Grants(), ElementsAre(1, 0, 0, 0, 0, 0, 0));

    At(kD + days{1}, 1min);
    EXPECT_TRUE(CheckIn());
    // A new run the next day: the list's entry has expired, its tokens have not.
    Restart();
    At(kD + days{2}, 12h);
    const DayList list = Days();
    EXPECT_THAT(States(list), ElementsAre(CLAIMED, CLAIMABLE, CLAIMABLE, UNAVAILABLE, UNAVAILABLE, UNAVAILABLE,
                                          UNAVAILABLE));
    EXPECT_NE(TokenOf(list, 1), TokenOf(list, 2));
    EXPECT_EQ(StateToken(), TokenOf(list, 2));
    EXPECT_EQ(list[2]->ActionToken->data->Get("reward_key")->AsInt(), 2);
    EXPECT_EQ(Start(), kD);
    EXPECT_EQ(Last(), kD + days{2});
    // Three dates were checked in, yet the count is 2: it equals the distance from the start to
    // the last check-in, and the index of the active day.
    EXPECT_EQ(Settled(DailyRewardController::GetUserNbConsecutiveDays()), 2);
    EXPECT_EQ(Settled(DailyRewardController::GetActive()), list[2]);
}

TEST_F(DailyRewardControllerTest, ADayWithoutCheckInBreaksTheSeries) {
    CheckInOn(kD, 2);
    // The last check-in was on day 1, so at the first moment of day 3 one whole date has gone by
    // without any. No further waiting is needed for the series to break.
    At(kD + days{3}, 0min);
    EXPECT_FALSE(CheckIn());
    const DayList list = Days();
    EXPECT_THAT(States(list), ElementsAre(CLAIMABLE, CLAIMABLE, MISSED, UNAVAILABLE, UNAVAILABLE, UNAVAILABLE,
                                          UNAVAILABLE));
    EXPECT_TRUE(DailyRewardController::ShouldRestore());
    // The failed check-in leaves the record alone: the last date and the current token still
    // belong to day 1.
    EXPECT_EQ(Last(), kD + days{1});
    EXPECT_EQ(StateToken(), TokenOf(list, 1));
}

TEST_F(DailyRewardControllerTest, ARestoreGoesOnWhereTheSeriesStopped) {
    enum class Store { None, Complete };
    struct Case {
        CURRENCY currency;
        Store store;
        std::int32_t coinsAfter;
    };
    // Coins pay the price of 50 from a balance of 100; the store purchase leaves the coins at 100.
    for (const Case& c : {Case{CURRENCY::COINS, Store::None, 50}, Case{CURRENCY::IAP, Store::Complete, 100}}) {
        SCOPED_TRACE(static_cast<int>(c.currency));
        TearDown();
        SetUp();
        Modules(kRestorePrices);
        StartWith(CURRENCY::COINS, 100);
        CheckInOn(kD, 3);
        // Days 3 and 4 pass without a check-in, which leaves the last one on day 2.
        At(kD + days{5}, 9h);
        Days();
        ASSERT_TRUE(DailyRewardController::ShouldRestore());

        auto restored = DailyRewardController::Restore(c.currency);
        // The purchase is completed from outside, between the call to Restore() and the wait for
        // its promise.
        if (c.store == Store::Complete) {
            EXPECT_THAT(StorePurchasing::PurchasesStarted(), ElementsAre("ruby"));
            StorePurchasing::CompletePurchase("ruby");
        }
        // A resolved restore carries null. A rejected one would give null here too, but Settled()
        // reports it as a failure.
        EXPECT_EQ(Settled(restored), nullptr);
        EXPECT_EQ(Balance(CURRENCY::COINS), c.coinsAfter);
        // Last moved to the day before today, then today's check-in recorded index 3.
        const DayList list = ExpectRecorded(kD + days{2}, kD + days{5}, 3);
        // The start moved by the two lost days, from kD to kD + 2, so today, kD + 5, is index 3.
        // The three days already earned stay claimable.
        EXPECT_THAT(States(list), ElementsAre(CLAIMABLE, CLAIMABLE, CLAIMABLE, CLAIMABLE, UNAVAILABLE,
                                              UNAVAILABLE, UNAVAILABLE));
        EXPECT_EQ(Settled(DailyRewardController::GetCurrentIndex()), 3);
    }
}

TEST_F(DailyRewardControllerTest, ARefusedRestoreChangesNothing) {
    struct Case {
        const char* name;
        const char* modules;
        CURRENCY currency;
        std::int32_t coins;
        std::optional<PurchaseFailureReason> store; // none: no store purchase
        const char* error;
    };
    // The cases fail at different points: the balance, the store, the amount, the module and the
    // price entry. The negative price must not turn into a credit, which the unchanged balance of
    // 100 shows.
    const Case cases[] = {
        {"too few coins", kRestorePrices, CURRENCY::COINS, 10, std::nullopt, "You don't have enough COINS"},
        {"cancelled", kRestorePrices, CURRENCY::IAP, 100, PurchaseFailureReason::UserCancelled, "UserCancelled"},
        {"duplicate", kRestorePrices, CURRENCY::IAP, 100, PurchaseFailureReason::DuplicateTransaction,
         "The store did not complete the purchase of ruby"},
        {"negative price", R"({"daily_reward": {"restore_price": {"coins": {"active": true, "price": -5}}}})",
         CURRENCY::COINS, 100, std::nullopt, "A payment cannot be of a negative amount. (Parameter 'amount')"},
        {"no module", R"({"shop": {}})", CURRENCY::COINS, 100, std::nullopt,
         "The application has no daily_reward module"},
        {"no entry", kRestorePrices, CURRENCY::PREMIUM, 100, std::nullopt,
         "The given key 'premium_currency' was not present in the dictionary."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Modules(c.modules);
        StartWith(CURRENCY::COINS, c.coins);
        // With 100 premium in hand, the "no entry" case can fail on the missing price alone and
        // not on the balance.
        StartWith(CURRENCY::PREMIUM, 100);
        CheckInOn(kD, 3);
        At(kD + days{5}, 9h);
        Days();

        auto restored = DailyRewardController::Restore(c.currency);
        // Reports the store's failure before the promise is run; the other cases are refused
        // without any purchase having started.
        if (c.store) StorePurchasing::FailPurchase("ruby", *c.store);
        Run(restored);
        ASSERT_TRUE(restored.IsRejected());
        EXPECT_EQ(Error(restored), c.error);
        if (!c.store) {
            EXPECT_TRUE(StorePurchasing::PurchasesStarted().empty());
        }
        EXPECT_EQ(Balance(CURRENCY::COINS), c.coins);
        EXPECT_EQ(Balance(CURRENCY::PREMIUM), 100);
        EXPECT_EQ(Start(), kD);
        EXPECT_EQ(Last(), kD + days{2});
        // The series stays broken and restorable, so a refused restore can be tried again.
        EXPECT_TRUE(DailyRewardController::ShouldRestore());
        // Days 3 and 4 both passed without a check-in, but just day 3, where the series stopped,
        // is marked missed.
        EXPECT_THAT(States(), ElementsAre(CLAIMABLE, CLAIMABLE, CLAIMABLE, MISSED, UNAVAILABLE, UNAVAILABLE,
                                          UNAVAILABLE));
    }
}

TEST_F(DailyRewardControllerTest, RestoreAndResetNeedABrokenSeries) {
    Modules(kRestorePrices);
    // 100 coins cover the price of 50, so the refusal comes from the unbroken series and not from
    // the balance.
    StartWith(CURRENCY::COINS, 100);
    CheckInOn(kD, 2);
    const std::string token = StateToken();
    EXPECT_EQ(Error(DailyRewardController::Restore(CURRENCY::COINS)), "Should not restore daily rewards");
    EXPECT_EQ(Error(DailyRewardController::Reset()), "Should not reset daily rewards");
    EXPECT_EQ(Balance(CURRENCY::COINS), 100);
    // A reset grants what is pending, and two days are pending here; no grants means it was
    // refused before reaching that step.
    EXPECT_THAT(Grants(), ElementsAre(0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(Start(), kD);
    EXPECT_EQ(StateToken(), token);
}

TEST_F(DailyRewardControllerTest, AResetWhileBrokenGrantsWhatIsPendingAndStartsANewSeriesToday) {
    CheckInOn(kD, 2);
    // Day 1 is claimed by hand, which leaves day 0 as the one pending day for the reset.
    Settled(DailyRewardController::Claim(Days()[1]));
    At(kD + days{4}, 12h);
    Days();
    ASSERT_TRUE(DailyRewardController::ShouldRestore());

    EXPECT_EQ(Settled(DailyRewardController::Reset()), nullptr);
    // Day 0 comes from the reset and day 1 from the earlier claim. Granting day 1 again would show
    // as a 2 in its place.
    EXPECT_THAT(Grants(), ElementsAre(1, 1, 0, 0, 0, 0, 0));
    const DayList list = ExpectRecorded(kD + days{4}, kD + days{4}, 0);
    EXPECT_THAT(States(list), ElementsAre(CLAIMABLE, UNAVAILABLE, UNAVAILABLE, UNAVAILABLE, UNAVAILABLE,
                                          UNAVAILABLE, UNAVAILABLE));
}

TEST_F(DailyRewardControllerTest, ASeriesThatRanItsLengthIsClaimedWholeAndBeginsAgainWithDayZeroOnce) {
    CheckInOn(kD, 7);
    // The flag is raised by the seventh check-in itself, not by the day after it.
    EXPECT_TRUE(DailyRewardController::ShouldClaim());
    At(kD + days{7}, 12h);
    // Today would be index 7, past the end of the list. The finished series waits to be claimed:
    // nothing is recorded and no day is missed.
    EXPECT_FALSE(CheckIn());
    const DayList waiting = Days();
    EXPECT_THAT(States(waiting), ElementsAre(CLAIMABLE, CLAIMABLE, CLAIMABLE, CLAIMABLE, CLAIMABLE, CLAIMABLE,
                                             CLAIMABLE));
    EXPECT_EQ(Last(), kD + days{6});

    const auto granted = Settled(DailyRewardController::ClaimAll(false));
    // Seven rewards and not eight: the same call goes on to check in day 0 of the new series, but
    // leaves that day to be claimed.
    EXPECT_EQ(granted.size(), 7u);
    EXPECT_THAT(Grants(), ElementsAre(1, 1, 1, 1, 1, 1, 1));
    EXPECT_FALSE(DailyRewardController::ShouldClaim());
    const DayList list = ExpectRecorded(kD + days{7}, kD + days{7}, 0);
    EXPECT_THAT(States(list), ElementsAre(CLAIMABLE, UNAVAILABLE, UNAVAILABLE, UNAVAILABLE, UNAVAILABLE,
                                          UNAVAILABLE, UNAVAILABLE));

    // The new series' day 0 is granted when it is claimed, and only then.
    Settled(DailyRewardController::ClaimAll(false));
    EXPECT_THAT(Grants(), ElementsAre(2, 1, 1, 1, 1, 1, 1));
    // With nothing left, ClaimAll resolves to an empty list, whereas Claim of a single claimed day
    // rejects.
    EXPECT_THAT(Settled(DailyRewardController::ClaimAll(false)), ::testing::IsEmpty());
    EXPECT_THAT(Grants(), ElementsAre(2, 1, 1, 1, 1, 1, 1));
}

TEST_F(DailyRewardControllerTest, AClockSetBackOrAZoneMovedWestRecordsNothingAndMissesNothing) {
    CheckInOn(kD, 2);
    const auto states = ElementsAre(CLAIMABLE, CLAIMABLE, UNAVAILABLE, UNAVAILABLE, UNAVAILABLE, UNAVAILABLE,
                                    UNAVAILABLE);
    // Today now lies before both the start and the last check-in. A negative distance counts
    // neither as a new day nor as a gap.
    At(kD - days{3}, 12h);
    EXPECT_FALSE(CheckIn());
    EXPECT_THAT(States(Days()), states);
    // Today is before the series start: no day of the list.
    EXPECT_TRUE(DailyRewardController::GetActive().IsRejected());

    // Checked in just after midnight, then the zone moves an hour west: yesterday again.
    At(kD + days{2}, 30min);
    ASSERT_TRUE(CheckIn());
    // The instant stays pinned and just its local reading changes, from 00:30 to 23:30 the day
    // before. The last check-in is then one date ahead of today.
    Engine::Clock::SetLocalZoneForTests("GMT0");
    EXPECT_FALSE(CheckIn());
    EXPECT_THAT(States(Days()), ElementsAre(CLAIMABLE, CLAIMABLE, CLAIMABLE, UNAVAILABLE, UNAVAILABLE,
                                            UNAVAILABLE, UNAVAILABLE));
    EXPECT_FALSE(DailyRewardController::ShouldRestore());
    EXPECT_EQ(Last(), kD + days{2});
}

TEST_F(DailyRewardControllerTest, AZoneMovedEastPastAWholeDateBreaksTheSeries) {
    // The POSIX sign is inverted: <-12>12 is UTC-12, and <+14>-14 further down is UTC+14.
    Engine::Clock::SetLocalZoneForTests("<-12>12");
    At(kD, 30min);
    ASSERT_TRUE(CheckIn());
    // 00:30 at UTC-12 is 12:30 UTC; 22 hours later it is 10:30 UTC on the next date but still
    // 22:30 on kD locally, so no check-in is due.
    Engine::Clock::AdvanceForTests(22 * 3600000);
    EXPECT_FALSE(CheckIn());
    // 22:30 on the first day out west is 00:30 two dates later at UTC+14.
    Engine::Clock::SetLocalZoneForTests("<+14>-14");
    EXPECT_FALSE(CheckIn());
    // The local date jumped from kD to kD + 2. No moment of kD + 1 was seen, so its day counts as
    // missed although less than 24 hours passed.
    EXPECT_TRUE(DailyRewardController::ShouldRestore());
    EXPECT_THAT(States(), ElementsAre(CLAIMABLE, MISSED, UNAVAILABLE, UNAVAILABLE, UNAVAILABLE, UNAVAILABLE,
                                      UNAVAILABLE));
}

TEST_F(DailyRewardControllerTest, EachDateIsOneDayAcrossADaylightSavingChange) {
    // The days of 23 and 25 hours, walked hour by hour from noon two days before.
    for (const local_days changeDay : {local_days{2024y / 3 / 31}, local_days{2024y / 10 / 27}}) {
        SCOPED_TRACE(static_cast<int>(year_month_day{changeDay}.month().operator unsigned()));
        TearDown();
        SetUp();
        At(changeDay - days{2}, 12h);
        std::vector<local_days> recorded;
        // The last of the 96 checks comes 95 hours after the first: at 12:00 on changeDay + 2 in
        // March, where an hour is skipped, and at 10:00 in October, where one repeats. Both walks
        // touch five dates.
        for (int hour = 0; hour < 4 * 24; ++hour) {
            // Last() is read right after a check-in that recorded something, so a date skipped or
            // counted twice would show in the collected list.
            if (CheckIn()) recorded.push_back(Last());
            Engine::Clock::AdvanceForTests(3600000);
        }
        EXPECT_THAT(recorded, ElementsAre(changeDay - days{2}, changeDay - days{1}, changeDay, changeDay + days{1},
                                          changeDay + days{2}));
        EXPECT_FALSE(DailyRewardController::ShouldRestore());
        EXPECT_THAT(States(), ElementsAre(CLAIMABLE, CLAIMABLE, CLAIMABLE, CLAIMABLE, CLAIMABLE, UNAVAILABLE,
                                          UNAVAILABLE));
    }
}

TEST_F(DailyRewardControllerTest, AnEmptyListChangesNothingAndHasNoActiveDay) {
    Package("[]");
    // Get resolves with the empty list, while a direct check-in rejects because there is no day to
    // give a token to.
    EXPECT_TRUE(Days().empty());
    EXPECT_TRUE(DailyRewardController::Checkin(false).IsRejected());
    // The index is 0 even though no such day exists, so it cannot be used to tell whether the list
    // has an active day.
    EXPECT_EQ(Settled(DailyRewardController::GetCurrentIndex()), 0);
    EXPECT_TRUE(DailyRewardController::GetActive().IsRejected());
    // The minimum date marks a profile that has never checked in.
    EXPECT_EQ(Account::GetMyLocalProfile()->LastCheckin, DeviceCulture::MinDateTime());
    EXPECT_FALSE(DataCache::HasDataKey(std::string(DailyRewardController::CHECK_IN_CACHE_KEY)));
}

TEST_F(DailyRewardControllerTest, WithoutAListEveryLoadRejectsWithTheLoadersError) {
    // With the packaged file gone, the load itself fails, and each of the three calls passes that
    // error on instead of one of its own.
    std::filesystem::remove(packaged_ / "daily_rewards.json");
    auto list = DailyRewardController::Get(false, true);
    auto claimed = DailyRewardController::ClaimAll(false);
    auto needed = DailyRewardController::NeedToClaim();
    Run(list);
    Run(claimed);
    Run(needed);
    EXPECT_EQ(Error(list), "OFFLINE SELECTED");
    EXPECT_EQ(Error(claimed), "OFFLINE SELECTED");
    EXPECT_EQ(Error(needed), "OFFLINE SELECTED");
    EXPECT_EQ(Account::GetMyLocalProfile()->LastCheckin, DeviceCulture::MinDateTime());
}

TEST_F(DailyRewardControllerTest, AClaimOfNothingIsRefusedWithAnEmptyError) {
    // The info lines let the log tell two refusals apart that carry the same empty error text.
    EnableInfoLines(LogSource::Dovix);
    CheckInOn(kD, 2);
    const DayList list = Days();
    Settled(DailyRewardController::Claim(list[0]));
    // Drops what the setup and the first claim logged, so the checks below see lines of the later
    // claims alone.
    log->Clear();

    auto claimed = DailyRewardController::Claim(list[0]);
    ASSERT_TRUE(claimed.IsRejected());
    // The error text is empty, so the exception type is what identifies this refusal. The claimed
    // day has no token left, and no search by token is logged.
    EXPECT_THROW(std::rethrow_exception(claimed.Error()), DailyRewardController::NothingToClaim);
    EXPECT_FALSE(log->Contains("No DailyRewardProduct was found with this action token"));

    // A fresh token that belongs to no day of the list: here the search takes place and its
    // failure is logged.
    auto unknown = DailyRewardController::Claim(std::make_shared<ActionToken>("daily_reward", nullptr));
    ASSERT_TRUE(unknown.IsRejected());
    EXPECT_EQ(Error(unknown), "");
    EXPECT_TRUE(log->Contains("No DailyRewardProduct was found with this action token"));
    EXPECT_THAT(Grants(), ElementsAre(1, 0, 0, 0, 0, 0, 0));
    EXPECT_THAT(States(), ElementsAre(CLAIMED, CLAIMABLE, UNAVAILABLE, UNAVAILABLE, UNAVAILABLE, UNAVAILABLE,
                                      UNAVAILABLE));
}

TEST_F(DailyRewardControllerTest, ARefusedGrantLeavesTheDaysClaimableAfterARestart) {
    // Day 1 names a product the catalogue lacks.
    Package(Series(7, "nope"));
    CheckInOn(kD, 2);
    const DayList list = Days();
    // The token texts are copied, so they can still be compared after the restart with those of
    // the reloaded days.
    const std::string tokens[] = {TokenOf(list, 0), TokenOf(list, 1)};

    auto one = DailyRewardController::Claim(list[1]);
    Run(one);
    EXPECT_TRUE(one.IsRejected());
    // Day 0 on its own could be granted, but day 1 in the same batch cannot. The batch is refused
    // as a whole and day 0 is not granted either.
    auto all = DailyRewardController::ClaimAll(false);
    Run(all);
    EXPECT_TRUE(all.IsRejected());
    EXPECT_THAT(Grants(), ElementsAre(0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(StateToken(), tokens[1]);

    Days(); // a state pass writes the list
    Restart();
    const DayList after = Days();
    EXPECT_THAT(States(after), ElementsAre(CLAIMABLE, CLAIMABLE, UNAVAILABLE, UNAVAILABLE, UNAVAILABLE,
                                           UNAVAILABLE, UNAVAILABLE));
    EXPECT_EQ(TokenOf(after, 0), tokens[0]);
    EXPECT_EQ(TokenOf(after, 1), tokens[1]);
    // Claimed alone, day 0 goes through: the earlier refusals used up neither its token nor its
    // reward.
    Settled(DailyRewardController::Claim(after[0]));
    EXPECT_THAT(Grants(), ElementsAre(1, 0, 0, 0, 0, 0, 0));
}

} // namespace
