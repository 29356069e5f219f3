/*
 * Covers the profile models and what they are built from: reading and writing User and SelfUser as
 * JSON, wallet arithmetic, merging one profile into another, and the fixed text forms of dates and
 * numbers. Profiles are made from JSON literals through the fixture's helpers, changed, and
 * compared through their fields, their ToString text or the entry in the store. Because the stored
 * text is compared whole in several places, key order and the form of default values are part of
 * what is fixed here. A refused operation must leave both the model and the store as they were.
 */
#include "backend/account/DeviceCulture.h"
#include "backend/account/SelfUser.h"
#include "backend/account/User.h"
#include "backend/account/Wallet.h"
#include "foundation/errors/KeyNotFoundError.h"
#include "foundation/errors/OverflowError.h"

#include "tests/backend/account/AccountFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <vector>

namespace BackendTests {
namespace {

using Vorbex::Services::MetaGame::DateTime;
using Vorbex::Services::MetaGame::DeviceCulture;
using Vorbex::Services::MetaGame::Money::Wallet;
using namespace std::chrono;

class ProfileTest : public AccountFixture {
protected:
    static std::shared_ptr<User> ReadUser(const std::string& json) { return std::make_shared<User>(Object(json)); }
    static std::shared_ptr<SelfUser> ReadSelf(const std::string& json) {
        return std::make_shared<SelfUser>(Object(json));
    }
    // Collects the currencies in the order in which GetWallets yields them, since that order is
    // itself under test.
    static std::vector<CURRENCY> Order(const SelfUser& profile) {
        std::vector<CURRENCY> order;
        for (const auto& [currency, wallet] : profile.GetWallets()) order.push_back(currency);
        return order;
    }
};

TEST_F(ProfileTest, NewLocalProfileWritesZeroWalletsAndMinimumDates) {
    const auto profile = std::make_shared<SelfUser>("LOCAL");
    EXPECT_EQ(Order(*profile), (std::vector<CURRENCY>{CURRENCY::COINS, CURRENCY::PREMIUM, CURRENCY::SOFT}));
    // Comparing the whole text fixes the key order and shows which keys a new profile writes:
    // names, gender and language are left out while unset, but photo, wallets and dates are
    // written.
    EXPECT_EQ(profile->ToString(),
              R"({"id":"LOCAL","isFacebook":false,"updated_username":false,"photo":{},"friendship_friends":0,)"
              R"("isAnonymous":false,"coins":0,"premium_currency":0,"soft_currency":0,"hard_language":false,)"
              R"("not_seen":0,"daily_reward_strike_start":"01/01/0001 00:00:00",)"
              R"("last_checkin":"01/01/0001 00:00:00","max_strike":0})");
}

TEST_F(ProfileTest, ProfileJsonRoundTripsInKeyOrder) {
    // The keys already stand in the order that ToString writes, and gender and page_index are
    // texts, so the output can be compared with the input itself.
    const char* full =
        R"({"id":"u1","firstname":"Ann","lastname":"Lee","username":"annl","slug":"ann-lee","name":"Ann L.",)"
        R"("page_index":"7","birthdate":"1990-02-03","gender":"2","facebook_id":"fb9","isFacebook":true,)"
        R"("updated_username":true,"photo":{"url":"https://pics/u1.png"},"friendship_friends":3,)"
        R"("isAnonymous":true,"coins":10,"premium_currency":20,"soft_currency":30,"language":"fr",)"
        R"("hard_language":true,"not_seen":4,"daily_reward_strike_start":"12/31/2023 23:59:58",)"
        R"("last_checkin":"01/02/2024 08:05:09","max_strike":5})";
    const auto profile = ReadSelf(full);
    EXPECT_EQ(profile->ToString(), full);
    EXPECT_EQ(profile->Gender, 2);
    EXPECT_TRUE(profile->IsFacebook());
    // The profile's own page_index wins over the argument.
    EXPECT_EQ(profile->GetPageIndex("anything"), "7");
    EXPECT_EQ(profile->GetWallet(CURRENCY::SOFT)->Amount, 30);
    // The month comes first: 01/02/2024 is 2 January.
    EXPECT_EQ(profile->LastCheckin, DateTime{local_days{2024y / 1 / 2} + 8h + 5min + 9s});
    // The public part alone.
    EXPECT_EQ(ReadUser(full)->ToString(),
              R"({"id":"u1","firstname":"Ann","lastname":"Lee","username":"annl","slug":"ann-lee","name":"Ann L.",)"
              R"("page_index":"7","birthdate":"1990-02-03","gender":"2","facebook_id":"fb9","isFacebook":true,)"
              R"("updated_username":true,"photo":{"url":"https://pics/u1.png"}})");
}

TEST_F(ProfileTest, NamesAndGenderReading) {
    struct Case {
        const char* json;
        const char* firstName; // nullptr: none
        const char* lastName;
        const char* displayName;
        std::int32_t gender;
    };
    // The keys firstname and lastname win over first_name and last_name. A display name is built
    // from the first name, a space and the last name, so "Bob" alone keeps a trailing space, while
    // "Lee" alone has no leading one. A name key in the JSON replaces the built text.
    const Case cases[] = {
        {R"({"first_name":"Bob"})", "Bob", nullptr, "Bob ", 0},
        {R"({"firstname":"Ann","first_name":"Bob"})", "Ann", nullptr, "Ann ", 0},
        {R"({"lastname":"Lee","last_name":"Kim"})", nullptr, "Lee", "Lee", 0},
        {R"({"last_name":"Kim","first_name":"Jo"})", "Jo", "Kim", "Jo Kim", 0},
        {R"({"firstname":"Ann","lastname":"Lee","name":"Queen"})", "Ann", "Lee", "Queen", 0},
        // The reader drops empty texts: no names.
        {R"({"firstname":"","lastname":""})", nullptr, nullptr, "", 0},
        {R"({})", nullptr, nullptr, "", 0},
        {R"({"gender":"2"})", nullptr, nullptr, "", 2},
        {R"({"gender":1})", nullptr, nullptr, "", 1},
        {R"({"gender":"-3"})", nullptr, nullptr, "", -3},
        // Not a decimal 32-bit integer: 0, the text kept as received.
        {R"({"gender":"male"})", nullptr, nullptr, "", 0},
        {R"({"gender":"2x"})", nullptr, nullptr, "", 0},
        {R"({"gender":"99999999999"})", nullptr, nullptr, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto user = ReadUser(c.json);
        EXPECT_EQ(user->FirstName, c.firstName ? std::optional<std::string>(c.firstName) : std::nullopt);
        EXPECT_EQ(user->LastName, c.lastName ? std::optional<std::string>(c.lastName) : std::nullopt);
        // The display name is set even when there are no names: it then holds an empty text,
        // unlike the two names above, which hold nothing.
        EXPECT_EQ(user->_name, std::optional<std::string>(c.displayName));
        EXPECT_EQ(user->Gender, c.gender);
    }
    EXPECT_EQ(ReadUser(R"({"gender":"male"})")->ToJSON()->Get("gender")->Value(), "male");
    // No "gender": none written.
    EXPECT_FALSE(ReadUser(R"({"id":"a"})")->ToJSON()->Has("gender"));
}

TEST_F(ProfileTest, PhotoKeyAndPictureFallbacks) {
    EXPECT_EQ(ReadUser(R"({"photo":{"url":"u"}})")->PictureUrl, "u");
    EXPECT_EQ(ReadUser(R"({"photo":{}})")->PictureUrl, std::nullopt);
    // A photo that is a text and not an object counts as having no url, and the profile is still
    // read.
    EXPECT_EQ(ReadUser(R"({"photo":"flat"})")->PictureUrl, std::nullopt);
    // The photo object is written even without a picture, in contrast to gender, which is left out
    // when it was not given.
    EXPECT_EQ(ReadUser(R"({"id":"a"})")->ToJSON()->Get("photo")->ToString(), "{}");

    // With neither a picture url nor anything else to find one by, the promise is rejected at once
    // with code 700.
    const auto nobody = ReadUser(R"({"id":"a"})");
    const auto picture = nobody->ProfilePicture();
    ASSERT_TRUE(picture.IsRejected());
    EXPECT_EQ(ErrorCode(picture), 700);
    EXPECT_EQ(ErrorMessage(picture), "Can't find url.");
}

TEST_F(ProfileTest, WalletAdditionsAndRefusals) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* name;
        std::int32_t balance;
        std::int32_t amount;
        std::optional<std::int32_t> result; // none: refused
        const char* error;
    };
    // A payment may take the balance to exactly 0 (5 - 5) but not below, and a balance that is
    // already negative cannot be lowered further. In the far case 2000000000 + 2000000000 =
    // 4000000000 exceeds the limit of 2147483647; added in 32 bits it would typically wrap to
    // -294967296 and be taken for missing money.
    const Case cases[] = {
        {"pay everything", 5, -5, 0, nullptr},
        {"pay one too many", 4, -5, std::nullopt, "You don't have enough COINS"},
        {"earn", 4, 6, 10, nullptr},
        {"earn up to the limit", kMax - 1, 1, kMax, nullptr},
        // Added in 64 bits: a large earning is no refusal.
        {"earn past the limit", kMax, 1, std::nullopt, "overflow"},
        {"earn far past the limit", 2000000000, 2000000000, std::nullopt, "overflow"},
        {"pay from a debt", -10, -1, std::nullopt, "You don't have enough COINS"},
        {"largest payment", 0, std::numeric_limits<std::int32_t>::min(), std::nullopt, "You don't have enough COINS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wallet wallet(CURRENCY::COINS, c.balance);
        if (c.result) {
            EXPECT_EQ(wallet.AddAmount(c.amount), *c.result);
            EXPECT_EQ(wallet.Amount(), *c.result);
        } else if (std::string(c.error) == "overflow") {
            EXPECT_THROW(wallet.AddAmount(c.amount), OverflowError);
            // Both kinds of refusal must leave the balance untouched, so the sum has to be checked
            // before it is stored.
            EXPECT_EQ(wallet.Amount(), c.balance);
        } else {
            // A try block is used because the message is compared as well; ADD_FAILURE reports the
            // case where nothing was thrown.
            try {
                wallet.AddAmount(c.amount);
                ADD_FAILURE() << "accepted";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), c.error);
            }
            EXPECT_EQ(wallet.Amount(), c.balance);
        }
    }
    // The message names the currency of the wallet that refused, here PREMIUM.
    Wallet premium(CURRENCY::PREMIUM, 0);
    EXPECT_THROW(
        {
            try {
                premium.AddAmount(-1);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "You don't have enough PREMIUM");
                // Thrown on, so that the surrounding EXPECT_THROW still sees the exception after
                // its text has been checked.
                throw;
            }
        },
        std::runtime_error);
}

TEST_F(ProfileTest, ProfileWalletOperationsSaveOnlyWhatSucceeds) {
    const auto profile = std::make_shared<SelfUser>("LOCAL");
    EXPECT_EQ(profile->AddToWallet(CURRENCY::COINS, 5), 5);
    // A successful change saves the profile at once, with a lifetime of 7200000 ms, or two hours.
    EXPECT_EQ(Stored("UserAccount_LOCAL"),
              R"({"data":[)" + profile->ToString() + R"(],"lifetime":7200000,"date":1700000000000})");

    // The clock moves by one second so that a save shows in the date: the refused payment must
    // leave 1700000000000 in the store, and the next successful change writes 1700000001000.
    Engine::Clock::AdvanceForTests(1000);
    EXPECT_THROW(profile->AddToWallet(CURRENCY::COINS, -6), std::runtime_error);
    EXPECT_EQ(profile->GetWallet(CURRENCY::COINS)->Amount, 5);
    EXPECT_NE(Stored("UserAccount_LOCAL").find(R"("date":1700000000000)"), std::string::npos) << "saved a refusal";

    // Setting a balance accepts a negative value that a payment could not reach, and saves it.
    EXPECT_EQ(profile->SetWalletBalance(CURRENCY::SOFT, -10), -10);
    EXPECT_NE(Stored("UserAccount_LOCAL").find(R"("soft_currency":-10)"), std::string::npos);
    EXPECT_NE(Stored("UserAccount_LOCAL").find(R"("date":1700000001000)"), std::string::npos);

    // A view is a copy of its moment.
    const auto view = profile->GetWallet(CURRENCY::COINS);
    profile->AddToWallet(CURRENCY::COINS, 1);
    EXPECT_EQ(view->Amount, 5);
    const auto views = profile->GetWallets();
    ASSERT_EQ(views.size(), 3u);
    // Index 0 is COINS and index 2 is SOFT, in the fixed order COINS, PREMIUM, SOFT.
    EXPECT_EQ(views.At(0).second->Amount, 6);
    EXPECT_EQ(views.At(2).second->Amount, -10);

    // A profile has no wallet for these two currencies, and each operation throws; none of them
    // creates a wallet on demand.
    for (const CURRENCY currency : {CURRENCY::IAP, CURRENCY::NONE}) {
        EXPECT_THROW(profile->AddToWallet(currency, 1), KeyNotFoundError);
        EXPECT_THROW(profile->GetWallet(currency), KeyNotFoundError);
        EXPECT_THROW(profile->SetWalletBalance(currency, 1), KeyNotFoundError);
    }
}

TEST_F(ProfileTest, WalletKeysMissingLeaveTheirWallets) {
    const auto profile = std::make_shared<SelfUser>("LOCAL");
    profile->SetWalletBalance(CURRENCY::PREMIUM, 7);
    // Init runs on a profile already in use. The key coins is present and sets 3; premium_currency
    // is absent, so that wallet keeps 7 and does not fall back to 0.
    profile->Init(Object(R"({"coins":3})"));
    EXPECT_EQ(profile->GetWallet(CURRENCY::COINS)->Amount, 3);
    EXPECT_EQ(profile->GetWallet(CURRENCY::PREMIUM)->Amount, 7);
}

TEST_F(ProfileTest, UserUpdateTakesOnlyLocalProfiles) {
    const auto user = ReadUser(R"({"id":"u1","firstname":"Ann","slug":"ann","photo":{"url":"mine"},"gender":"1"})");
    const auto plain = ReadUser(R"({"id":"u1","firstname":"Zed","gender":"2","isFacebook":true})");
    // The ids match, but the source is a plain User and not a SelfUser, so Update returns false
    // and changes nothing.
    EXPECT_FALSE(user->Update(plain, false));
    EXPECT_EQ(user->FirstName, "Ann");
    EXPECT_EQ(user->Gender, 1);
    EXPECT_FALSE(user->IsFacebookOpponent);

    const auto other = ReadSelf(R"({"id":"u1","lastname":"Lee","gender":"2","isFacebook":true})");
    // The second argument decides about saving: with false the merge stays in memory and the store
    // has no entry, while the call at the end leaves it out and saves.
    EXPECT_TRUE(user->Update(other, false));
    // Texts only when set; numbers and flags always.
    EXPECT_EQ(user->FirstName, "Ann");
    EXPECT_EQ(user->LastName, "Lee");
    EXPECT_EQ(user->Slug, "ann");
    EXPECT_EQ(user->PictureUrl, "mine");
    EXPECT_EQ(user->Gender, 2);
    EXPECT_EQ(user->ToJSON()->Get("gender")->Value(), "2");
    EXPECT_TRUE(user->IsFacebookOpponent);
    EXPECT_FALSE(InStore("UserAccount_u1"));

    EXPECT_TRUE(user->Update(other));
    EXPECT_TRUE(InStore("UserAccount_u1"));
}

TEST_F(ProfileTest, SelfUserUpdateMergesWalletsAndKeepsTheSeries) {
    const auto local = ReadSelf(R"({"id":"u1","language":"fr","max_strike":4,"last_checkin":"05/06/2024 10:00:00"})");
    // The wallets and counters differ from the local ones, so each merged value is visible. The
    // series values are larger and later than the local ones, so a merge that kept the greater of
    // the two would be noticed as well.
    const auto backend = ReadSelf(R"({"id":"u1","coins":7,"premium_currency":8,"soft_currency":9,"not_seen":2,)"
                                  R"("friendship_friends":5,"isAnonymous":true,"max_strike":9,)"
                                  R"("last_checkin":"01/01/2030 00:00:00"})");
    // A plain User is refused here too, since it carries no wallets to merge.
    EXPECT_FALSE(local->Update(ReadUser(R"({"id":"u1"})")));
    EXPECT_TRUE(local->Update(backend));
    EXPECT_EQ(local->GetWallet(CURRENCY::COINS)->Amount, 7);
    EXPECT_EQ(local->GetWallet(CURRENCY::PREMIUM)->Amount, 8);
    EXPECT_EQ(local->GetWallet(CURRENCY::SOFT)->Amount, 9);
    EXPECT_EQ(local->NotificationUnseen, 2);
    EXPECT_EQ(local->NbFriends, 5);
    EXPECT_TRUE(local->IsAnonymous);
    // A language not given stays; the series does not merge.
    EXPECT_EQ(local->Language, "fr");
    EXPECT_EQ(local->MaxStrike, 4);
    EXPECT_EQ(DeviceCulture::ToGeneralText(local->LastCheckin), "05/06/2024 10:00:00");
    EXPECT_NE(Stored("UserAccount_u1").find(R"("coins":7,"premium_currency":8,"soft_currency":9)"), std::string::npos);
}

TEST_F(ProfileTest, SeriesDatesAreTheFixedGeneralText) {
    struct Case {
        const char* text;
        std::optional<DateTime> value;
    };
    // One-digit months and days and spaces around the text are accepted. A day missing from the
    // calendar (29 February 2023), month 13, hour 24, year 0, a date without a time and the ISO
    // form give no value.
    const Case cases[] = {
        {"01/01/0001 00:00:00", DeviceCulture::MinDateTime()},
        {"12/31/9999 23:59:59", DateTime{local_days{9999y / 12 / 31} + 23h + 59min + 59s}},
        {"2/9/2024 7:05:00", DateTime{local_days{2024y / 2 / 9} + 7h + 5min}},
        {" 02/29/2024 00:00:01 ", DateTime{local_days{2024y / 2 / 29} + 1s}},
        {"02/29/2023 00:00:00", std::nullopt},
        {"13/01/2024 00:00:00", std::nullopt},
        {"01/01/2024 24:00:00", std::nullopt},
        {"01/01/2024", std::nullopt},
        {"2024-01-01T00:00:00", std::nullopt},
        {"01/01/0000 00:00:00", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DeviceCulture::ParseGeneral(c.text), c.value);
    }
    // Written to the second, read back the same.
    const DateTime when{local_days{2024y / 3 / 4} + 5h + 6min + 7s + 890ms};
    EXPECT_EQ(DeviceCulture::ToGeneralText(when), "03/04/2024 05:06:07");
    // The 890 ms are cut off and not rounded, so what is read back equals the time floored to
    // seconds and not the original.
    EXPECT_EQ(DeviceCulture::ParseGeneral(DeviceCulture::ToGeneralText(when)), floor<seconds>(when));

    // A text the culture cannot read gives the minimum, and the profile is still read.
    const auto profile = ReadSelf(R"({"coins":3,"daily_reward_strike_start":"yesterday"})");
    EXPECT_EQ(profile->DailyRewardStrikeStart, DeviceCulture::MinDateTime());
    EXPECT_EQ(profile->GetWallet(CURRENCY::COINS)->Amount, 3);

    // The setters do not save.
    profile->Id = "p";
    // The setter returns the full time it was given, milliseconds included; they are lost only in
    // the text form.
    EXPECT_EQ(profile->SetDailyRewardStrikeStart(when), when);
    EXPECT_EQ(profile->SetLastCheckIn(when), when);
    EXPECT_FALSE(InStore("UserAccount_p"));
}

} // namespace
} // namespace BackendTests

namespace {

// Fixes a number text without the zero before the point and without grouping marks. A tie goes
// away from zero, so 0.125 gives .13, and -0.001 rounds to zero and loses its sign.
TEST(DeviceCultureTest, TwoDecimalTextsHaveNoIntegerZero) {
    // The float nearest to 9.995 lies slightly below it, so rounding its exact binary value would
    // give 9.99. The expected 10.00 needs rounding from the short decimal form.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1.0f, "1.00"},      {0.5f, ".50"},       {0.0f, ".00"},       {20.736f, "20.74"},
        {0.125f, ".13"},     {9.995f, "10.00"},   {99.999f, "100.00"}, {-0.5f, "-.50"},
        {-0.001f, ".00"},    {1234567.0f, "1234567.00"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(Vorbex::Services::MetaGame::DeviceCulture::ToTwoDecimalsText(c.value), c.text) << c.value;
}

} // namespace
