/*
 * Checks how member sessions open and close and how MemberController posts to the backends. The
 * first group works on session objects and on answers supplied by a fixture callback; the second
 * sends real requests to two local servers standing for production and stage. Answers flow from
 * the server into the promise and into the session of the matching environment. Those sessions
 * live in a static map shared by the controller's calls, which is why a login changes what the
 * next login, log out or application request does.
 */
#include "backend/member/MemberController.h"
#include "backend/member/MemberSession.h"
#include "backend/request/VorbexError.h"
#include "engine/web/WebTransport.h"
#include "tests/backend/application/AppFixture.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace BackendTests {
namespace {

using TestSupport::Reply;
using TestSupport::TestServer;
using Vorbex::Services::DevTools::Request::VorbexError;
using Vorbex::Services::Nimbrel::MemberSession;

// Adds nothing to the application fixture; it gives the tests without servers a suite of their
// own.
class MemberSessionTest : public AppFixture {};

// The map must hold an entry for all three environments from the start, because the lookups
// dereference the result without a null check.
TEST_F(MemberSessionTest, AFreshProcessHasEverySessionClosedWithTheAdminDeviceId) {
    for (const auto environment : {ENVIRONMENT::PRODUCTION, ENVIRONMENT::STAGE, ENVIRONMENT::LOCAL}) {
        EXPECT_FALSE(MemberController::IsSessionOpen(environment));
        EXPECT_EQ((*MemberController::SESSIONS().Find(environment))->DeviceId, "ADMIN_device-7");
        EXPECT_EQ((*MemberController::SESSIONS().Find(environment))->Environment, environment);
    }
    EXPECT_FALSE(MemberController::IsSessionOpen());
    // An unset id and token are left out of the JSON instead of being written as empty fields.
    EXPECT_EQ(MemberSession().ToJSON()->ToString(), R"({"deviceId":"ADMIN_device-7"})");
}

TEST_F(MemberSessionTest, OpenNeedsIdAndTokenAndTheTextFormHidesTheToken) {
    MemberSession session(ENVIRONMENT::STAGE);
    // An id without a token is not enough to open the session.
    session.Open(Object(R"({"id": "m-1"})"));
    EXPECT_FALSE(session.IsOpen());

    session.Open(Object(R"({"id": "m-1", "token": "t-secret", "deviceId": "ADMIN_other"})"));
    EXPECT_TRUE(session.IsOpen());
    // A device id in the answer replaces the session's own one.
    EXPECT_EQ(session.DeviceId, "ADMIN_other");
    EXPECT_EQ(session.ToJSON()->ToString(), R"({"id":"m-1","token":"t-secret","deviceId":"ADMIN_other"})");
    // The JSON form carries the token because it holds the full session, while the text form must
    // leave it out so that printing a session does not reveal it.
    EXPECT_EQ(session.ToString().find("t-secret"), std::string::npos);

    session.Close();
    EXPECT_FALSE(session.IsOpen());
    // Closing ends the login but keeps the device id, including one that came from an answer.
    EXPECT_EQ(session.DeviceId, "ADMIN_other");
}

TEST_F(MemberSessionTest, CreateResolvesWithTheAnswerOfTheEnvironmentPosted) {
    // The fake backend names the environment it was called for by looking for the known hosts in
    // the address; an address with neither counts as local. The id in each answer thus tells which
    // post produced it.
    answer = [](const std::string& url, const JSONObjectPtr&) {
        const std::string id = url.find(kStageHost) != std::string::npos        ? "stage"
                               : url.find(kProductionHost) != std::string::npos ? "production"
                                                                               : "local";
        return Success(R"({"id": ")" + id + R"(", "token": "t"})");
    };
    auto create = MemberController::Create("ada@dovix.test", "pw", "Ada", "Lovelace");
    ASSERT_TRUE(Settle(create));
    ASSERT_TRUE(create.IsResolved()) << ErrorText(create.Error());
    // A LOCAL build has no PRODUCTION answer: the local one is the member's.
    const bool local = Vorbex::Services::Nimbrel::WorkspaceSettings::GetEnvironment() == ENVIRONMENT::LOCAL;
    // Several environments may answer, but the promise carries one result: production's, or the
    // local one in a LOCAL build.
    EXPECT_EQ(create.Value()->Data->Get("id")->Value(), local ? "local" : "production");
    EXPECT_EQ(MemberController::IsSessionOpen(ENVIRONMENT::LOCAL), local);
    EXPECT_EQ(MemberController::IsSessionOpen(ENVIRONMENT::PRODUCTION), !local);
    EXPECT_EQ(MemberController::IsSessionOpen(ENVIRONMENT::STAGE), !local);
}

// The production and stage backends as two local HTTPS servers.
class MemberControllerTest : public AppFixture {
protected:
    // The base set-up runs first, because the steps after it replace part of what it prepares and
    // need its root folder.
    void SetUp() override {
        AppFixture::SetUp();
        // Passing null takes the fixture's fake transport away, so that posts really reach the two
        // servers.
        Vorbex::Services::DevTools::Request::RequestHandler::SetTransportForTests(nullptr);
        bundle_ = Root() / "ca-bundle.pem";
        std::ofstream out(bundle_);
        // Each server has its own certificate file but the transport takes a single path, so both
        // are joined into one PEM file. The newline keeps the end of one certificate from running
        // into the start of the next.
        for (const auto* server : {&production, &stage}) {
            std::ifstream in(server->CaFile());
            out << in.rdbuf() << "\n";
        }
        // Closing flushes the stream; the transport could otherwise read an incomplete file.
        out.close();
        Engine::WebTransport::SetCaFile(bundle_.string());
        // The ports are known only once the servers exist, so the backend hosts are set here for
        // each test.
        Engine::Settings::Set("backend-production-host", "127.0.0.1:" + std::to_string(production.Port()));
        Engine::Settings::Set("backend-stage-host", "127.0.0.1:" + std::to_string(stage.Port()));
    }

    // Runs frames and lets the transport work until the promise settles, for at most 20 seconds.
    // The ASSERT leaves just this helper, so callers still have to check the outcome themselves.
    template <class P>
    static void Wait(const P& promise) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (promise.IsPending() && std::chrono::steady_clock::now() < deadline) {
            Frame();
            Engine::WebTransport::Wait(5);
        }
        ASSERT_FALSE(promise.IsPending()) << "never settled";
    }

    // The environment must be in the map, as the result is dereferenced unchecked. Copying the
    // shared pointer keeps the session alive for the caller.
    static std::shared_ptr<MemberSession> Session(ENVIRONMENT environment) {
        return *MemberController::SESSIONS().Find(environment);
    }

    // As members, both servers are constructed before SetUp runs, which needs their ports and
    // certificate files.
    TestServer production{TestServer::Options{true}};
    TestServer stage{TestServer::Options{true}};

private:
    std::filesystem::path bundle_;
};

TEST_F(MemberControllerTest, CreateOpensTheSessionOfEachEnvironmentThatAnswered) {
    if (Vorbex::Services::Nimbrel::WorkspaceSettings::GetEnvironment() == ENVIRONMENT::LOCAL)
        GTEST_SKIP() << "a LOCAL build posts to the local backend alone";
    production.Serve("/api/admin/member/create",
                     Reply::Json(Success(R"({"id": "p-1", "token": "p-token", "deviceId": "ADMIN_prod"})")));
    // Stage sends no device id, so its session has to keep the one it started with, while
    // production's is replaced.
    stage.Serve("/api/admin/member/create", Reply::Json(Success(R"({"id": "s-1", "token": "s-token"})")));

    auto create = MemberController::Create("ada@dovix.test", "pw", "Ada", "Lovelace");
    Wait(create);
    ASSERT_TRUE(create.IsResolved()) << ErrorText(create.Error());
    EXPECT_EQ(create.Value()->Data->Get("id")->Value(), "p-1");

    EXPECT_EQ(Session(ENVIRONMENT::PRODUCTION)->Id, "p-1");
    EXPECT_EQ(Session(ENVIRONMENT::PRODUCTION)->DeviceId, "ADMIN_prod");
    EXPECT_EQ(Session(ENVIRONMENT::STAGE)->Token, "s-token");
    EXPECT_EQ(Session(ENVIRONMENT::STAGE)->DeviceId, "ADMIN_device-7");
    EXPECT_FALSE(MemberController::IsSessionOpen(ENVIRONMENT::LOCAL));

    // The count is asserted first because the next line reads request 0.
    ASSERT_EQ(production.RequestCount(), 1u);
    const auto request = production.Request(0);
    // The comparison covers the order of the fields as well as their names.
    EXPECT_EQ(request.FieldNames(), (std::vector<std::string>{"mail", "password", "firstname", "lastname", "device",
                                                                "deviceId"}));
    EXPECT_EQ(request.Field("device"), "editor");
    // The request still carries the original device id; "ADMIN_prod" arrives with the answer to
    // it.
    EXPECT_EQ(request.Field("deviceId"), "ADMIN_device-7");
    EXPECT_EQ(stage.RequestCount(), 1u);
}

TEST_F(MemberControllerTest, LoginLogOutAndLoginAgain) {
    if (Vorbex::Services::Nimbrel::WorkspaceSettings::GetEnvironment() == ENVIRONMENT::LOCAL)
        GTEST_SKIP() << "a LOCAL build posts to the local backend alone";
    production.Serve("/api/admin/member/login", Reply::Json(Success(R"({"id": "p-1", "token": "p-token"})")));
    stage.Serve("/api/admin/member/login", Reply::Json(Success(R"({"id": "s-1", "token": "s-token"})")));
    // Opened by hand so that the log out below has a local session it must leave alone.
    OpenMember(ENVIRONMENT::LOCAL, "l-1", "l-token");

    auto login = MemberController::Login("ada@dovix.test", "pw");
    Wait(login);
    ASSERT_TRUE(login.IsResolved()) << ErrorText(login.Error());
    EXPECT_TRUE(MemberController::IsSessionOpen());
    EXPECT_TRUE(MemberController::IsSessionOpen(ENVIRONMENT::STAGE));
    EXPECT_EQ(production.Request(0).Field("mail"), "ada@dovix.test");
    EXPECT_FALSE(production.Request(0).Field("id").has_value()) << "logging in sends no credentials";

    // No wait is needed: with the session open, the promise is resolved on return and its value is
    // null. Callers of Login must expect that null.
    auto again = MemberController::Login("ada@dovix.test", "pw");
    ASSERT_TRUE(again.IsResolved());
    EXPECT_EQ(again.Value(), nullptr);
    EXPECT_EQ(production.RequestCount(), 1u) << "an open session sends nothing";

    MemberController::LogOut();
    EXPECT_FALSE(MemberController::IsSessionOpen(ENVIRONMENT::PRODUCTION));
    EXPECT_FALSE(MemberController::IsSessionOpen(ENVIRONMENT::STAGE));
    EXPECT_TRUE(MemberController::IsSessionOpen(ENVIRONMENT::LOCAL));

    auto third = MemberController::Login("ada@dovix.test", "pw");
    Wait(third);
    EXPECT_TRUE(third.IsResolved());
    // The second request shows that logging out really makes the next login post again.
    EXPECT_EQ(production.RequestCount(), 2u);
}

// Production accepts the login and stage refuses it. The whole login is rejected and even
// production stays closed, so no session may be opened before both answers are known to be good.
TEST_F(MemberControllerTest, AFailedAnswerRejectsAndOpensNoSession) {
    if (Vorbex::Services::Nimbrel::WorkspaceSettings::GetEnvironment() == ENVIRONMENT::LOCAL)
        GTEST_SKIP() << "a LOCAL build posts to the local backend alone";
    production.Serve("/api/admin/member/login", Reply::Json(Success(R"({"id": "p-1", "token": "p-token"})")));
    stage.Serve("/api/admin/member/login", Reply::Json(Failure(600, "Wrong password")));

    auto login = MemberController::Login("ada@dovix.test", "bad");
    Wait(login);
    ASSERT_TRUE(login.IsRejected());
    EXPECT_EQ(ErrorText(login.Error()), "Wrong password");
    EXPECT_FALSE(MemberController::IsSessionOpen(ENVIRONMENT::PRODUCTION));
    EXPECT_FALSE(MemberController::IsSessionOpen(ENVIRONMENT::STAGE));
}

// Unlike a refusal, a successful answer lacking the token does not reject the login. It leaves
// stage closed while production opens normally.
TEST_F(MemberControllerTest, AnAnswerWithoutTokenLeavesThatSessionClosed) {
    if (Vorbex::Services::Nimbrel::WorkspaceSettings::GetEnvironment() == ENVIRONMENT::LOCAL)
        GTEST_SKIP() << "a LOCAL build posts to the local backend alone";
    production.Serve("/api/admin/member/login", Reply::Json(Success(R"({"id": "p-1", "token": "p-token"})")));
    stage.Serve("/api/admin/member/login", Reply::Json(Success(R"({"id": "s-1"})")));
    auto login = MemberController::Login("ada@dovix.test", "pw");
    Wait(login);
    ASSERT_TRUE(login.IsResolved());
    EXPECT_TRUE(MemberController::IsSessionOpen(ENVIRONMENT::PRODUCTION));
    EXPECT_FALSE(MemberController::IsSessionOpen(ENVIRONMENT::STAGE));
}

TEST_F(MemberControllerTest, ApplicationsNeedAnOpenSessionOfTheWorkspaceEnvironment) {
    auto refused = MemberController::GetApplications();
    Wait(refused);
    ASSERT_TRUE(refused.IsRejected());
    try {
        std::rethrow_exception(refused.Error());
    } catch (const VorbexError& e) {
        EXPECT_EQ(static_cast<int>(e.Code), 607);
        EXPECT_STREQ(e.what(), "You are not logged in.");
    }
    // The refusal is made locally: neither server has seen a request.
    EXPECT_EQ(production.RequestCount() + stage.RequestCount(), 0u);

    // The workspace works against STAGE unless its settings say otherwise.
    stage.Serve("/api/admin/member/get/applications",
                Reply::Json(Success(R"({"memberships": {"dovix": {"name": "Dovix", "slug": "dovix", "applications": [{"slug": "gems"}]}}})")));
    // The session is set directly, so the test does not depend on a login.
    OpenMember(ENVIRONMENT::STAGE, "s-1", "s-token");
    auto applications = MemberController::GetApplications();
    Wait(applications);
    ASSERT_TRUE(applications.IsResolved()) << ErrorText(applications.Error());
    const auto* dovix = applications.Value().Find("dovix");
    // A null result would be dereferenced by the next checks, so the test stops here if the entry
    // is missing.
    ASSERT_NE(dovix, nullptr);
    EXPECT_EQ((*dovix)->Name, "Dovix");
    ASSERT_EQ((*dovix)->Applications.size(), 1u);
    EXPECT_EQ((*dovix)->Applications[0]->Slug, "gems");
    const auto request = stage.Request(0);
    // The open session's id and token travel as ordinary fields of the post, unlike at login,
    // where no id is sent.
    EXPECT_EQ(request.Field("id"), "s-1");
    EXPECT_EQ(request.Field("token"), "s-token");
}

} // namespace
} // namespace BackendTests
