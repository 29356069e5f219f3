/*
 * Runs the daily reward administration against a local HTTPS server and checks both the answers
 * and the requests sent. Get looks up the application and returns its daily reward module; Update
 * sends an object, then looks the application up again and answers with the module found there. A
 * test opens the member sessions, sets the server's replies, starts a call, waits for the promise
 * and only then reads its result or the list of requests. Without a session nothing may reach the
 * server.
 */
#include "backend/request/VorbexError.h"
#include "engine/web/WebTransport.h"
#include "rewards/dailyrewards/DailyRewardAdmin.h"
#include "tests/backend/application/AppFixture.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using TestSupport::Reply;
using TestSupport::TestServer;
using Vorbex::Services::DevTools::Request::VorbexError;
using Vorbex::Services::MetaGame::DailyRewards::DailyRewardAdmin;

constexpr const char* kGet = "/api/admin/application/get";
// The application's slug leads the path of a call that uses it.
constexpr const char* kUpdate = "/gems/admin/application/module/update";

// The modules are pasted in as raw JSON, so the argument must be a complete object. The slug
// "gems" is the one that leads kUpdate.
std::string Record(const std::string& modules) {
    return R"({"name": "Gems", "slug": "gems", "orgSlug": "dovix", "versionNumber": "1.2.3", "modules": )" + modules + "}";
}
// Puts the given rewards beside a fixed restore price of 50 coins, which the update test reads
// back.
std::string WithRewards(const std::string& rewards) {
    return Record(R"({"shop": {}, "daily_reward": {"rewards": )" + rewards +
                  R"(, "restore_price": {"coins": {"active": true, "price": 50, "currency": "coins"}}}})");
}

// Both backends as one local HTTPS server; the packaged record "gems" is the selected application.
class DailyRewardAdminTest : public BackendTests::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Skips after the base is set up, so its tear-down still finds everything in place.
        if (Vorbex::Services::Nimbrel::WorkspaceSettings::GetEnvironment() == ENVIRONMENT::LOCAL)
            GTEST_SKIP() << "a LOCAL build talks to the local backend alone";
        // Takes the test transport away, so that requests really travel to the server.
        Vorbex::Services::DevTools::Request::RequestHandler::SetTransportForTests(nullptr);
        // The server's certificate is accepted through its own CA file; without it the HTTPS calls
        // would fail.
        Engine::WebTransport::SetCaFile(server.CaFile());
        const std::string host = "127.0.0.1:" + std::to_string(server.Port());
        // Both hosts lead to the same server, so the tests do not depend on which environment the
        // settings name.
        Engine::Settings::Set(std::string(Vorbex::Services::Nimbrel::WorkspaceSettings::kStageHostSetting), host);
        Engine::Settings::Set(std::string(Vorbex::Services::Nimbrel::WorkspaceSettings::kProductionHostSetting), host);
        // The packaged record has no modules, so any rewards a test sees must have come from the
        // server.
        PackageRecord(Record("{}"));
    }

    // The workspace's environment is whichever its settings name: both get a session.
    static void OpenSessions() {
        OpenMember(ENVIRONMENT::STAGE);
        OpenMember(ENVIRONMENT::PRODUCTION);
    }
    static std::string Answer(const std::string& record) { return Success(R"({"application": )" + record + "}"); }

    // A template, since Get and Update need not return the same kind of promise. The assertion
    // ends only Wait itself, so tests still check IsResolved or IsRejected before using the
    // result.
    template <class P>
    void Wait(const P& promise) {
        ASSERT_TRUE(Settle(promise)) << "never settled";
    }
    // Compares the full path, so the update is counted with its slug in front.
    std::size_t Count(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : server.Requests()) count += request.path == path ? 1 : 0;
        return count;
    }

    TestServer server{TestServer::Options{true}};
};

// The backend first has one reward and later two, while the update sends an empty list. Getting
// two back shows that the answer is taken from the fresh look-up, not from the object sent or from
// the earlier read.
TEST_F(DailyRewardAdminTest, UpdateSendsTheObjectThenAnswersWithTheModuleAsTheBackendNowHasIt) {
    OpenSessions();
    server.Serve(kGet, Reply::Json(Answer(WithRewards(R"([{"category_id": "coins", "product_id": "pile"}])"))));
    auto before = DailyRewardAdmin::Get(true);
    Wait(before);
    ASSERT_TRUE(before.IsResolved()) << ErrorText(before.Error());
    ASSERT_TRUE(before.Value());
    EXPECT_EQ(before.Value()->Rewards.size(), 1u);

    server.Enqueue(kUpdate, Reply::Json(Success("{}")));
    server.Serve(kGet, Reply::Json(Answer(WithRewards(
                             R"([{"category_id": "coins", "product_id": "pile", "quantity": 5},
                                 {"category_id": "gems", "product_id": "bag", "quantity": 1}])"))));
    // Forgets the requests of the first read, so that the count of updates and the order below
    // concern the update alone.
    server.ClearRequests();
    auto update = DailyRewardAdmin::Update(Object(R"({"module": "daily_reward", "rewards": "[]"})"));
    Wait(update);
    ASSERT_TRUE(update.IsResolved()) << ErrorText(update.Error());
    ASSERT_TRUE(update.Value());
    ASSERT_EQ(update.Value()->Rewards.size(), 2u);
    EXPECT_EQ(update.Value()->Rewards[0]->Quantity, 5);
    EXPECT_EQ(update.Value()->GetRestorePrice(Vorbex::Services::MetaGame::Shop::CURRENCY::COINS)->Price, 50);

    // What the update sent from its own request on (a look-up of the first read may still come in late).
    const auto requests = server.Requests();
    const auto sentUpdate = std::find_if(requests.begin(), requests.end(),
                                         [](const auto& request) { return request.path == kUpdate; });
    // Must hold before sentUpdate is used, as the search gives end() when no update was sent.
    ASSERT_NE(sentUpdate, requests.end());
    EXPECT_EQ(Count(kUpdate), 1u);
    EXPECT_EQ(sentUpdate->Field("module"), "daily_reward");
    EXPECT_EQ(sentUpdate->Field("rewards"), "[]");
    // Also makes sentUpdate[1] below valid: exactly one request follows the update.
    ASSERT_EQ(requests.end() - sentUpdate, 2) << "the update, then one read";
    EXPECT_EQ(sentUpdate[1].path, kGet) << "the module is loaded again, past the cache";
    EXPECT_EQ(sentUpdate[1].Field("appSlug"), "gems");
}

TEST_F(DailyRewardAdminTest, ARecordWithoutTheModuleResolvesNone) {
    OpenSessions();
    server.Serve(kGet, Reply::Json(Answer(Record(R"({"shop": {}})"))));
    auto get = DailyRewardAdmin::Get(true);
    Wait(get);
    ASSERT_TRUE(get.IsResolved()) << ErrorText(get.Error());
    // A missing module is an ordinary answer with a null value, not a rejection, so callers have
    // to test the pointer.
    EXPECT_EQ(get.Value(), nullptr);
}

// OpenSessions is left out on purpose, and the refusal is expected from the request layer before
// anything is sent.
TEST_F(DailyRewardAdminTest, WithoutAMemberSessionUpdateIsRefusedAndNothingIsSent) {
    auto update = DailyRewardAdmin::Update(Object(R"({"module": "daily_reward"})"));
    Wait(update);
    ASSERT_TRUE(update.IsRejected());
    try {
        // The promise carries an exception_ptr; throwing it again is the way to check its type as
        // well as its code.
        std::rethrow_exception(update.Error());
    } catch (const VorbexError& e) {
        EXPECT_EQ(static_cast<int>(e.Code), 607);
        EXPECT_STREQ(e.what(), "You are not logged in.");
    } catch (...) {
        ADD_FAILURE() << "not the request layer's refusal";
    }
    // Gives a request that was wrongly started time to arrive before the counts are taken.
    Frames(20);
    EXPECT_EQ(Count(kUpdate), 0u);
    EXPECT_EQ(Count(kGet), 0u);
}

TEST_F(DailyRewardAdminTest, AFailedApplicationLookUpPassesThrough) {
    OpenSessions();
    server.Serve(kGet, Reply::Json(Failure(404, "Application not found")));
    auto get = DailyRewardAdmin::Get(true);
    Wait(get);
    ASSERT_TRUE(get.IsRejected());
    EXPECT_EQ(ErrorText(get.Error()), "Application not found");

    // The update call itself would be answered with success, so a rejection with this text can
    // only come from the look-up. A rejected Update therefore does not prove that the backend left
    // the module unchanged.
    server.Serve(kUpdate, Reply::Json(Success("{}")));
    auto update = DailyRewardAdmin::Update(Object(R"({"module": "daily_reward"})"));
    Wait(update);
    ASSERT_TRUE(update.IsRejected());
    EXPECT_EQ(ErrorText(update.Error()), "Application not found");
}

} // namespace
