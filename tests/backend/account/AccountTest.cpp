/*
 * Exercises the account layer on a device without its backend: backend operations are refused,
 * while the local profile, its wallets, the session and the first-run marker live in the local
 * store. Tests change state through Account or Session, call Restart to drop what is in memory,
 * and read again to see what was stored. Much rests on there being one profile instance per
 * account, so many checks compare pointers and not contents.
 */
#include "backend/account/Account.h"
#include "backend/account/UserDataInfos.h"

#include "tests/backend/account/AccountFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace BackendTests {
namespace {

using Vorbex::Services::DevTools::Cache::DataCache;
using Vorbex::Services::DevTools::Cache::TIME_UNIT;
using Vorbex::Services::MetaGame::UserDataInfos::UserDataInfos;

// In milliseconds, the unit that Clock::AdvanceForTests takes.
constexpr std::int64_t kHour = 3600000;

class AccountTest : public AccountFixture {};

TEST_F(AccountTest, BackendOperationsAreRefusedAtOnce) {
    // The operations return promises of different types, so each lambda reduces its promise to the
    // error message, which lets one table hold them all.
    const std::vector<std::pair<const char*, std::function<std::optional<std::string>()>>> operations = {
        {"Create", [] { return ErrorMessage(Account::Create("m", "p", "f", "l", "s")); }},
        {"CreateAnonymous", [] { return ErrorMessage(Account::CreateAnonymous(nullptr)); }},
        {"Login", [] { return ErrorMessage(Account::Login("m", "p")); }},
        {"LoginWithFacebook(json)", [] { return ErrorMessage(Account::LoginWithFacebook(Object("{}"))); }},
        {"LoginWithFacebook", [] {
             return ErrorMessage(Account::LoginWithFacebook("m", "fb", "f", "l", "g", "b", "li", "ln", "at"));
         }},
        {"Authentify", [] { return ErrorMessage(Account::Authentify()); }},
        {"AskForgottenPassword", [] { return ErrorMessage(Account::AskForgottenPassword("m")); }},
        {"CheckSlugAvailable", [] { return ErrorMessage(Account::CheckSlugAvailable("s")); }},
        {"Resume", [] { return ErrorMessage(Account::Resume()); }},
        {"UpdateUserName", [] { return ErrorMessage(Account::UpdateUserName("n")); }},
        {"UpdateUser(texture)", [] {
             return ErrorMessage(Account::UpdateUser("s", "f", "l", "g", "b", std::shared_ptr<Engine::Texture2D>()));
         }},
        {"UpdateUser(sprite)", [] {
             return ErrorMessage(Account::UpdateUser("s", "f", "l", "g", "b", std::shared_ptr<Engine::Sprite>()));
         }},
    };
    for (const auto& [name, run] : operations) EXPECT_EQ(run(), "OFFLINE SELECTED") << name;
    // Plain errors, not backend errors, and nothing was sent.
    EXPECT_EQ(ErrorCode(Account::Authentify()), std::nullopt);
    EXPECT_TRUE(transport.Sent().empty());
}

TEST_F(AccountTest, LocalProfileIsCreatedOnceWithThreeZeroWallets) {
    const auto profile = Account::GetMyLocalProfile();
    EXPECT_EQ(profile->Id, "LOCAL");
    // Creation stores the profile with lifetime -1; a later wallet change stores it with 7200000,
    // which is two hours.
    EXPECT_EQ(Stored("UserAccount_LOCAL"),
              R"({"data":[)" + profile->ToString() + R"(],"lifetime":-1,"date":1700000000000})");
    EXPECT_NE(Stored("UserAccount_LOCAL").find(R"("coins":0,"premium_currency":0,"soft_currency":0)"),
              std::string::npos);
    // Pointers are compared here: the second call must hand back the same object, not an equal
    // copy.
    EXPECT_EQ(Account::GetMyLocalProfile(), profile);

    // Without an id the call falls back to the local profile and is resolved before any frame
    // runs.
    const auto promised = Account::GetProfile(false, true);
    ASSERT_TRUE(promised.IsResolved());
    EXPECT_EQ(promised.Value(), profile);

    // An open session has a profile of its own.
    OpenSession("u7");
    const auto own = Account::GetMyLocalProfile();
    EXPECT_EQ(own->Id, "u7");
    EXPECT_TRUE(InStore("UserAccount_u7"));
}

TEST_F(AccountTest, ProfileSurvivesARestartWithItsWallets) {
    UseFile();
    const auto profile = Account::GetMyLocalProfile();
    profile->AddToWallet(CURRENCY::COINS, 120);
    profile->AddToWallet(CURRENCY::PREMIUM, 3);
    profile->SetWalletBalance(CURRENCY::SOFT, 44);

    Restart();
    const auto again = Account::GetMyLocalProfile();
    // The old profile is still held, so its address cannot be reused, and a different pointer
    // proves that the model was rebuilt from the store.
    EXPECT_NE(again, profile);
    EXPECT_EQ(again->GetWallet(CURRENCY::COINS)->Amount, 120);
    EXPECT_EQ(again->GetWallet(CURRENCY::PREMIUM)->Amount, 3);
    EXPECT_EQ(again->GetWallet(CURRENCY::SOFT)->Amount, 44);
    EXPECT_EQ(Account::GetMyLocalProfile(), again);
}

// The fault mended: after two hours away, every read of the expired entry built a new model, and services
// holding different ones saved over each other's payments.
TEST_F(AccountTest, ExpiredLocalProfileIsStillOneInstance) {
    UseFile();
    Account::GetMyLocalProfile()->AddToWallet(CURRENCY::COINS, 100); // saved with a 2-hour lifetime

    // One millisecond past the lifetime: 2 * 3600000 + 1 = 7200001.
    Engine::Clock::AdvanceForTests(2 * kHour + 1);
    Restart();
    const auto shop = Account::GetMyLocalProfile();
    const auto rewards = Account::GetMyLocalProfile();
    ASSERT_EQ(shop, rewards);
    EXPECT_EQ(shop->GetWallet(CURRENCY::COINS)->Amount, 100);

    // Both changes must land on one balance: 100 - 30 + 5 = 75. With two instances the second save
    // would write 100 + 5 = 105 and the payment would be lost.
    shop->AddToWallet(CURRENCY::COINS, -30);   // a payment
    rewards->AddToWallet(CURRENCY::COINS, 5);  // an earning
    Restart();
    EXPECT_EQ(Account::GetMyLocalProfile()->GetWallet(CURRENCY::COINS)->Amount, 75);

    // Expired within the run, too.
    const auto held = Account::GetMyLocalProfile();
    // No restart this time: the entry runs out while the instance is still held, and the next read
    // must return that very object.
    Engine::Clock::AdvanceForTests(3 * kHour);
    EXPECT_EQ(Account::GetMyLocalProfile(), held);
}

TEST_F(AccountTest, AWalletChangeSurvivesAKilledProcess) {
    // The path is taken before the fork, so the child writes to the file that the parent reads
    // later.
    const std::string file = File().string();
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Engine::Preferences::OpenFile(file);
        // SIGKILL cannot be caught and runs no destructors or exit handlers, so only what this
        // call has itself handed to the file can survive.
        Account::GetMyLocalProfile()->AddToWallet(CURRENCY::SOFT, 250);
        ::kill(::getpid(), SIGKILL);
        ::_exit(1); // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // If the child had ended in any other way, a normal exit could have done the saving and the
    // balance below would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status));

    UseFile();
    Restart();
    EXPECT_EQ(Account::GetMyLocalProfile()->GetWallet(CURRENCY::SOFT)->Amount, 250);
}

TEST_F(AccountTest, UpdateUserDataOnlyForTheOpenAccount) {
    const auto local = Account::GetMyLocalProfile();
    // The id matches the local profile, yet with no session open the update is refused and the 50
    // coins must not reach the wallet.
    const auto fromBackend = std::make_shared<SelfUser>(Object(R"({"id":"LOCAL","coins":50})"));
    const auto refused = Account::UpdateUserData(fromBackend);
    ASSERT_TRUE(refused.IsRejected());
    EXPECT_EQ(ErrorMessage(refused), "Cannot update another user than yourself");
    EXPECT_EQ(local->GetWallet(CURRENCY::COINS)->Amount, 0);

    OpenSession("u1");
    EXPECT_EQ(ErrorMessage(Account::UpdateUserData(std::make_shared<SelfUser>(Object(R"({"id":"u2"})")))),
              "Cannot update another user than yourself");
    // The merge goes into the existing instance, which is also what the promise returns, and is
    // saved under the open account's key.
    const auto merged = Account::UpdateUserData(std::make_shared<SelfUser>(Object(R"({"id":"u1","coins":50})")));
    ASSERT_TRUE(merged.IsResolved());
    EXPECT_EQ(merged.Value(), Account::GetMyLocalProfile());
    EXPECT_EQ(merged.Value()->GetWallet(CURRENCY::COINS)->Amount, 50);
    EXPECT_NE(Stored("UserAccount_u1").find(R"("coins":50)"), std::string::npos);
}

TEST_F(AccountTest, ReloadMyselfDuringStartUpNeedsASession) {
    // The argument true means start-up: the answer comes at once, without waiting for the gate,
    // and the local profile does not count as being logged in.
    const auto atStart = Account::ReloadMyself(true);
    ASSERT_TRUE(atStart.IsRejected());
    EXPECT_EQ(ErrorMessage(atStart), "You are not logged in");

    OpenSession("u3");
    const auto reloaded = Account::ReloadMyself(true);
    ASSERT_TRUE(reloaded.IsResolved());
    EXPECT_EQ(reloaded.Value()->Id, "u3");
}

TEST_F(AccountTest, GateFailsAtAuthenticationOnceInstalled) {
    Account::Install();
    // Outside start-up the gate is waited for, and it fails at its authentication stage.
    const auto reload = Account::ReloadMyself(false);
    // Bounded to ten frames, so a gate that never settles fails the assertion below and does not
    // hang the test run.
    for (int i = 0; i < 10 && reload.IsPending(); ++i) Frame();
    ASSERT_TRUE(reload.IsRejected());
    EXPECT_EQ(ErrorMessage(reload), "OFFLINE SELECTED");
}

TEST_F(AccountTest, LogoutClosesAndStoresTheSession) {
    Account::Install();
    UseFile();
    auto session = Session::Instance();
    session->Init(Object(R"({"id":"u1","token":"tok","isAnonymous":false})"));
    Account::Logout();
    EXPECT_FALSE(session->IsOpen());
    // Restart resets the session service, so the checks that follow look at a session built anew
    // and not at the object Logout has just closed.
    Restart();
    EXPECT_FALSE(Session::Instance()->IsOpen());
    EXPECT_EQ(Session::Instance()->Token, std::nullopt);
    EXPECT_FALSE(Session::Instance()->IsAnonymous);
}

TEST_F(AccountTest, OtherProfilesComeThroughTheLoader) {
    // An explicitly empty id is rejected, unlike the overload without an id, which gives the local
    // profile.
    EXPECT_TRUE(Account::GetProfile(std::nullopt, false, true).IsRejected());

    // A valid cache entry answers; the route is refused on the device before anything is sent.
    DataCache::CacheOne<User>("UserAccount_friend", std::make_shared<User>(Object(R"({"id":"friend","slug":"f"})")),
                              3, TIME_UNIT::Hours);
    const auto cached = Account::GetProfile(std::string("friend"), false, true);
    ASSERT_TRUE(cached.IsResolved());
    EXPECT_EQ(cached.Value()->Slug, "f");

    const auto missing = Account::GetProfile(std::string("stranger"), false, true);
    ASSERT_TRUE(missing.IsRejected());
    EXPECT_EQ(ErrorMessage(missing), "OFFLINE SELECTED");
    EXPECT_TRUE(transport.Sent().empty());

    // The own id reads the local player's profile kind.
    OpenSession("me");
    const auto own = Account::GetMyLocalProfile();
    own->AddToWallet(CURRENCY::COINS, 9);
    // The loader must return the shared instance for the own id. A second model read from the
    // cache could later be saved over the first one's wallets.
    const auto read = Account::GetProfile(std::string("me"), false, true);
    ASSERT_TRUE(read.IsResolved());
    EXPECT_EQ(read.Value(), own);
}

TEST_F(AccountTest, FirstRunMarkerRemembersTheFirstVersion) {
    UseFile();
    // The version has to be set before the first use of UserDataInfos, since that use writes the
    // marker with the current version.
    Engine::Application::SetVersion("1.2.0");
    EXPECT_TRUE(UserDataInfos::Instance()->IsFirstSession);
    EXPECT_EQ(UserDataInfos::Instance(), UserDataInfos::Instance());
    EXPECT_EQ(Stored("FIRST_VERSION_PLAYED_BY_USER"),
              R"({"data":[{"value":"1.2.0"}],"lifetime":-1,"date":1700000000000})");
    // True for the whole first run.
    EXPECT_TRUE(UserDataInfos::Instance()->IsFirstSession);

    Restart();
    // The newer version must not replace the marker: an entry found in the store ends the
    // first-session state and keeps 1.2.0.
    Engine::Application::SetVersion("1.3.0");
    EXPECT_FALSE(UserDataInfos::Instance()->IsFirstSession);
    EXPECT_EQ(DataCache::GetValue("FIRST_VERSION_PLAYED_BY_USER")->Value(), "1.2.0");
}

} // namespace
} // namespace BackendTests
