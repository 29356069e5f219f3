/*
 * Drives the player, administrator and two-environment calls of RequestHandler and checks what
 * leaves and how the returned promise settles. A test first sets the state the request is built
 * from (session, member sessions, selected application, gate, workspace), queues replies on the
 * fixture's transport, makes the call, then reads the recorded requests back. Queued replies
 * settle the promise within the call, so most tests assert straight away. The HTTP fixture near
 * the end replaces that transport with a real one talking to a local server, and its tests must
 * call Settle before they look at a reply.
 */
#include "backend/request/RequestHandler.h"

#include "backend/request/Encryption.h"
#include "backend/request/VorbexError.h"
#include "engine/settings/Application.h"
#include "engine/settings/Clock.h"
#include "foundation/log/ConsoleTagEnablerObject.h"
#include "foundation/log/DovixLog.h"
#include "tests/backend/request/RequestFixture.h"
#include "tests/support/TestServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using BackendTests::ENVIRONMENT;
using BackendTests::ErrorCode;
using BackendTests::ErrorMessage;
using Vorbex::Services::DevTools::SigningSettingError;
using Vorbex::Services::DevTools::Request::RequestHandler;
using Vorbex::Services::DevTools::Request::SelectedApplication;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

class RequestHandlerTest : public BackendTests::RequestFixture {
protected:
    // The first value becomes the path segment after the host ("/gems/...") and the second the
    // app_version field. Tests that skip this call get "/api/..." and no app_version.
    void SelectApplication() { application->application = SelectedApplication{"gems", "1.4.2"}; }
};

// --- player requests ------------------------------------------------------------------------------------------

TEST_F(RequestHandlerTest, ASignedPlayerRequestCarriesTheCallersFieldsThenTheSignatureThenTheCommonFields) {
    // The signature covers the timestamp and the player id, so both are pinned here. Changing
    // either value means the expected signature below has to be computed again.
    Engine::Clock::SetForTests(1712345678901);
    SelectApplication();
    session->id = "player42";
    session->token = "secret-token";
    Engine::Application::SetSystemLanguage(Engine::SystemLanguage::French);
    // Replies have to be queued before the call, because the handler takes one as soon as it
    // sends.
    transport.Reply(R"({"status": 1, "data": {"unlocked": true}})");

    auto reply = RequestHandler::Post("/signed/shop/product/unlock", Object(R"({"product_id": "ring", "n": 2})"));

    // ASSERT rather than EXPECT, since the next line reads Value(), which a rejected reply would
    // not have.
    ASSERT_TRUE(reply.IsResolved()) << ErrorMessage(reply);
    EXPECT_TRUE(reply.Value()->Data->Get("unlocked")->AsBool());
    ASSERT_EQ(transport.Sent().size(), 1u);
    const auto& sent = transport.Sent()[0];
    EXPECT_EQ(sent.url, "https://prod.test/gems/signed/shop/product/unlock");
    EXPECT_EQ(sent.timeout, 5000);
    // The signature of "1712345678901" + "player42" (see the openssl vectors of the signature's tests).
    EXPECT_THAT(sent.fields,
                ElementsAre(Pair("product_id", "ring"), Pair("n", "2"),
                            Pair("signature", "nRkPe+M2WGyCOUyheQXw8ytkyZkAXys9Qylei/lTSdU="),
                            Pair("timestamp", "1712345678901"), Pair("deviceId", "device-1"),
                            Pair("app_version", "1.4.2"), Pair("language", "fr"), Pair("device", "android"),
                            Pair("id", "player42"), Pair("token", "secret-token")));
    // Post was called without its third argument and the gate is still asked to allow an account,
    // so leaving it out acts like needing the SDK.
    ASSERT_EQ(gate->calls.size(), 1u);
    EXPECT_TRUE(gate->calls[0].autoCreateAccount);
    EXPECT_FALSE(gate->calls[0].isAdmin);
    // The application is looked up exactly once, and as a player.
    EXPECT_THAT(application->askedAsAdmin, ElementsAre(false));
}

TEST_F(RequestHandlerTest, WithoutApplicationOrSessionThePathUsesApiAndTheMissingFieldsAreLeftOut) {
    // The fixture starts with a device id, so it is emptied here to show that an empty value drops
    // the field instead of sending it blank. What remains, language and device, does not depend on
    // a session or an application.
    session->deviceId = "";
    transport.Reply(R"({"status": 1})");

    auto reply = RequestHandler::Post("/shop/product/buy");

    ASSERT_TRUE(reply.IsResolved()) << ErrorMessage(reply);
    const auto& sent = transport.Sent().at(0);
    EXPECT_EQ(sent.url, "https://prod.test/api/shop/product/buy");
    EXPECT_THAT(sent.FieldNames(), ElementsAre("language", "device"));
}

// One parameter object serves two calls. If the handler wrote its own fields into it, the second
// request would start from the first one's leftovers.
TEST_F(RequestHandlerTest, TheCallersObjectIsNeverExtended) {
    session->id = "player42";
    session->token = "secret-token";
    transport.Reply(R"({"status": 1})");
    transport.Reply(R"({"status": 1})");
    auto parameters = Object(R"({"prefix": "ru"})");

    RequestHandler::Post("/friendship/search", parameters);
    // Changing the token between the calls makes a value left over from the first request visible
    // in the second.
    session->token = "newer-token";
    RequestHandler::Post("/friendship/search", parameters);

    EXPECT_EQ(parameters->ToString(), R"({"prefix":"ru"})");
    ASSERT_EQ(transport.Sent().size(), 2u);
    EXPECT_EQ(transport.Sent()[1].Field("token"), "newer-token");
    // Equal field counts show that nothing piled up from one call to the next.
    EXPECT_EQ(transport.Sent()[1].fields.size(), transport.Sent()[0].fields.size());
}

TEST_F(RequestHandlerTest, OnlyNonPublicRoutesThatNeedTheSdkAskTheGateForAnAccount) {
    struct Case {
        const char* route;
        bool needSDKInitialized;
        bool autoCreateAccount;
    };
    // Of the four combinations only a non-public route that needs the SDK may create an account.
    // The gate is still asked once in each case; just the flag differs.
    const Case cases[] = {
        {"/public/cross_promotion/get/promotions", true, false},
        {"/public/cross_promotion/get/promotions", false, false},
        {"/friendship/search", true, true},
        {"/friendship/search", false, false},
    };
    for (const Case& c : cases) {
        // Two rows share each route, so the suffix is needed to tell which one failed.
        SCOPED_TRACE(c.route + std::string(c.needSDKInitialized ? " needing the SDK" : ""));
        // Clearing per row keeps the count check below at one call, whatever the earlier rows did.
        gate->calls.clear();
        transport.Reply(R"({"status": 1})");
        RequestHandler::Post(c.route, nullptr, c.needSDKInitialized);
        ASSERT_EQ(gate->calls.size(), 1u);
        EXPECT_EQ(gate->calls[0].autoCreateAccount, c.autoCreateAccount);
    }
}

// Both failures come before the transport is reached, so no reply is queued and the list of sent
// requests stays empty to the end.
TEST_F(RequestHandlerTest, AFailingGateOrSignerRejectsAndNothingIsSent) {
    gate->failure = "OFFLINE SELECTED";
    auto refused = RequestHandler::Post("/shop/product/buy");
    ASSERT_TRUE(refused.IsRejected());
    EXPECT_EQ(ErrorMessage(refused), "OFFLINE SELECTED");

    // The gate has to pass again, otherwise the second call would be rejected with its text and
    // the signer would never be reached.
    gate->failure.reset();
    Engine::Settings::Unset(Vorbex::Services::DevTools::Encryption::kKeySetting);
    auto unsigned_ = RequestHandler::Post("/signed/shop/product/unlock");
    ASSERT_TRUE(unsigned_.IsRejected());
    // A missing key surfaces as its own exception type, so the stored exception is rethrown to
    // check the type and not a backend code.
    EXPECT_THROW(std::rethrow_exception(unsigned_.Error()), SigningSettingError);
    EXPECT_TRUE(transport.Sent().empty());
}

TEST_F(RequestHandlerTest, TheTimeOutIsTheWorkspaceSettingInMilliseconds) {
    // The value reaches the transport unchanged, 1500 in and 1500 out. The first test sees 5000
    // because it leaves the fixture's workspace alone.
    UseWorkspace(ENVIRONMENT::PRODUCTION, 1500);
    transport.Reply(R"({"status": 1})");
    RequestHandler::Post("/shop/product/buy");
    EXPECT_EQ(transport.Sent().at(0).timeout, 1500);
}

// --- reply resolution -----------------------------------------------------------------------------------------

TEST_F(RequestHandlerTest, RepliesResolveOrRejectWithTheirFirstErrorOrAsUnknown) {
    struct Case {
        const char* reply;
        int code; // 0: resolves
        // Null means the text is not checked, which is used for the rows that end in the unknown
        // code -1.
        const char* message;
    };
    // The first error decides: with 703 and 100 listed, the caller sees 703. A status other than 0
    // or 1 makes no difference, as the row with status 7 still yields 4242. The code falls back to
    // -1 when the error list is empty or absent, when an entry is not an object, even with status
    // 1, and when the reply itself is an array or a bare string.
    const Case cases[] = {
        {R"({"status": 1})", 0, ""},
        {R"({"status": 0, "errors": [{"code": 703, "message": "Not enough"}, {"code": 100, "message": "x"}]})", 703,
         "Not enough"},
        {R"({"status": 7, "errors": [{"code": 4242, "message": "odd"}]})", 4242, "odd"},
        {R"({"status": 0, "errors": []})", -1, nullptr},
        {R"({"status": 0})", -1, nullptr},
        {R"({"status": 1, "errors": ["oops"]})", -1, nullptr},
        {R"([{"status": 1}])", -1, nullptr},
        {R"("just text")", -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        transport.Reply(c.reply);
        auto reply = RequestHandler::Post("/shop/product/buy");
        if (c.code == 0) {
            ASSERT_TRUE(reply.IsResolved()) << ErrorMessage(reply);
            // The reply has no "data", yet Data can be read and is simply empty, so callers need
            // no null check for a reply like this one.
            EXPECT_EQ(reply.Value()->Data->Count(), 0);
            EXPECT_TRUE(reply.Value()->Errors.empty());
            continue;
        }
        ASSERT_TRUE(reply.IsRejected());
        EXPECT_EQ(ErrorCode(reply), c.code);
        if (c.message) {
            EXPECT_EQ(ErrorMessage(reply), c.message);
        }
    }
    // None of these rejections touches the player session; compare the 601 case further down.
    EXPECT_EQ(session->closed, 0);
}

TEST_F(RequestHandlerTest, ATransportFailureRejectsWithItsText) {
    transport.Fail("Cannot resolve destination host");
    auto reply = RequestHandler::Post("/shop/product/buy");
    ASSERT_TRUE(reply.IsRejected());
    EXPECT_EQ(ErrorMessage(reply), "Cannot resolve destination host");
    // No code at all, not even -1, lets a caller tell a transport failure from an answer of the
    // backend.
    EXPECT_EQ(ErrorCode(reply), std::nullopt);
}

// The same 601 reply is given to both kinds of request, and the kind decides whose session ends.
// The caller still receives the original code and text.
TEST_F(RequestHandlerTest, AWrongTokenClosesThePlayerSessionOrLogsTheMemberOut) {
    const char* wrongToken = R"({"status": 0, "errors": [{"code": 601, "message": "Wrong token"}]})";
    session->id = "player42";
    session->token = "stale";
    transport.Reply(wrongToken);
    auto player = RequestHandler::Post("/shop/product/buy");
    ASSERT_TRUE(player.IsRejected());
    EXPECT_EQ(ErrorCode(player), 601);
    EXPECT_EQ(ErrorMessage(player), "Wrong token");
    EXPECT_EQ(session->closed, 1);
    EXPECT_TRUE(members->loggedOut.empty());

    members->Open(ENVIRONMENT::PRODUCTION, "m1", "member-token");
    transport.Reply(wrongToken);
    auto admin = RequestHandler::PostAsAdmin("/admin/shop/update");
    ASSERT_TRUE(admin.IsRejected());
    EXPECT_EQ(ErrorCode(admin), 601);
    EXPECT_THAT(members->loggedOut, ElementsAre(ENVIRONMENT::PRODUCTION));
    // Still 1 from the player request: the administrator's wrong token left the player session
    // alone.
    EXPECT_EQ(session->closed, 1);
}

// --- administrator requests -----------------------------------------------------------------------------------

TEST_F(RequestHandlerTest, AnAdministratorRequestCarriesTheMemberSessionAndNeverTheAppVersionOrLanguage) {
    // An application is selected on purpose, so the absence of app_version below shows that
    // administrator requests leave it out even when a version is known.
    SelectApplication();
    members->Open(ENVIRONMENT::PRODUCTION, "m1", "member-token");
    transport.Reply(R"({"status": 1})");
    transport.Reply(R"({"status": 1})");

    auto withSlug = RequestHandler::PostAsAdmin("/admin/application/update", Object(R"({"name": "Gems"})"));
    // The false turns the slug off, so the path uses "api" although an application is selected.
    auto withoutSlug = RequestHandler::PostAsAdmin("/admin/member/get/applications", nullptr, false);

    ASSERT_TRUE(withSlug.IsResolved()) << ErrorMessage(withSlug);
    ASSERT_TRUE(withoutSlug.IsResolved()) << ErrorMessage(withoutSlug);
    const auto& sent = transport.Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].url, "https://prod.test/gems/admin/application/update");
    // The caller's fields come first again. The device id is the member's own with "ADMIN_" in
    // front, and id and token come from the member session, not the player session.
    EXPECT_THAT(sent[0].fields, ElementsAre(Pair("name", "Gems"), Pair("device", "editor"),
                                            Pair("deviceId", "ADMIN_member-device"), Pair("id", "m1"),
                                            Pair("token", "member-token")));
    EXPECT_EQ(sent[1].url, "https://prod.test/api/admin/member/get/applications");
    ASSERT_FALSE(gate->calls.empty());
    EXPECT_FALSE(gate->calls[0].autoCreateAccount);
    EXPECT_TRUE(gate->calls[0].isAdmin);
    // Two requests but one lookup: the call without a slug does not ask for the application.
    EXPECT_THAT(application->askedAsAdmin, ElementsAre(true));
}

TEST_F(RequestHandlerTest, WithoutAnOpenSessionAnAdministratorRequestIsRefusedUnlessItNeedsNoCredentials) {
    auto filter = std::make_shared<Vorbex::Services::UI::Orlacon::ConsoleTagEnablerObject>();
    // Switched on before the refused call, since a check below expects the refusal's text in the
    // log.
    filter->EnableTag(Vorbex::Services::UI::Orlacon::LogSource::Web, true);
    Vorbex::Services::UI::Orlacon::DovixLog::SetConsoleTagEnablerObject(filter);

    auto refused = RequestHandler::PostAsAdmin("/admin/application/update");
    ASSERT_TRUE(refused.IsRejected());
    // This 607 is made locally: nothing is sent and the gate is not even asked. The environment is
    // logged out all the same.
    EXPECT_EQ(ErrorCode(refused), 607);
    EXPECT_EQ(ErrorMessage(refused), "You are not logged in.");
    EXPECT_THAT(members->loggedOut, ElementsAre(ENVIRONMENT::PRODUCTION));
    EXPECT_TRUE(log->Contains("You are not logged in."));
    EXPECT_TRUE(transport.Sent().empty());
    EXPECT_TRUE(gate->calls.empty());

    transport.Reply(R"({"status": 1})");
    // The last argument lifts the need for credentials, so the request goes out without a session
    // and simply lacks id and token.
    auto create = RequestHandler::PostAsAdmin("/admin/member/create", Object(R"({"mail": "a@b.c"})"), false, true);
    ASSERT_TRUE(create.IsResolved()) << ErrorMessage(create);
    EXPECT_THAT(transport.Sent().at(0).FieldNames(), ElementsAre("mail", "device", "deviceId"));
}

// One environment per call: the one whose backend the request goes to gives the session, credentials and
// log-out, so a production token never travels to the stage host.
TEST_F(RequestHandlerTest, TheWorkspacesEnvironmentDecidesAddressSessionAndCredentialsTogether) {
    UseWorkspace(ENVIRONMENT::STAGE);
    // Only production has a session, so a stage request that borrowed it would be sent instead of
    // refused with 607.
    members->Open(ENVIRONMENT::PRODUCTION, "prod-member", "prod-token");

    auto refused = RequestHandler::PostAsAdmin("/admin/application/update");
    ASSERT_TRUE(refused.IsRejected());
    EXPECT_EQ(ErrorCode(refused), 607);
    EXPECT_TRUE(transport.Sent().empty());

    members->Open(ENVIRONMENT::STAGE, "stage-member", "stage-token");
    transport.Reply(R"({"status": 1})");
    auto sent = RequestHandler::PostAsAdmin("/admin/application/update");
    ASSERT_TRUE(sent.IsResolved()) << ErrorMessage(sent);
    EXPECT_EQ(transport.Sent().at(0).url, "https://stage.test/api/admin/application/update");
    // Both sessions are open now, and the token has to be the one that belongs to the host in the
    // URL.
    EXPECT_EQ(transport.Sent().at(0).Field("token"), "stage-token");

    transport.Reply(R"({"status": 0, "errors": [{"code": 601, "message": "Wrong token"}]})");
    RequestHandler::PostAsAdmin("/admin/application/update");
    EXPECT_EQ(members->loggedOut.back(), ENVIRONMENT::STAGE);
}

TEST_F(RequestHandlerTest, StageAndProductionEachGetTheirOwnFormAndAnswer) {
    members->Open(ENVIRONMENT::PRODUCTION, "prod-member", "prod-token");
    // Replies are handed out in the order they were queued and production is sent first, so the
    // first reply is production's answer.
    transport.Reply(R"({"status": 1, "data": {"appSlug": "gems"}})");
    transport.Reply(R"({"status": 1, "data": {"appSlug": "gems-stage"}})");
    auto parameters = Object(R"({"orgSlug": "org", "name": "Gems"})");

    auto both = RequestHandler::PostAsAdminForStageProd("/admin/member/create", parameters, false, true);

    ASSERT_TRUE(both.IsResolved()) << ErrorMessage(both);
    const auto& answers = both.Value();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers.at(ENVIRONMENT::PRODUCTION)->Data->Get("appSlug")->Value(), "gems");
    EXPECT_EQ(answers.at(ENVIRONMENT::STAGE)->Data->Get("appSlug")->Value(), "gems-stage");
    const auto& sent = transport.Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].url, "https://prod.test/api/admin/member/create");
    EXPECT_EQ(sent[0].Field("token"), "prod-token");
    EXPECT_EQ(sent[1].url, "https://stage.test/api/admin/member/create");
    // Stage has no open session, so its form has no id or token. The request is sent anyway
    // because the last argument lifts that need.
    EXPECT_THAT(sent[1].FieldNames(), ElementsAre("orgSlug", "name", "device", "deviceId"));
    // Still the caller's two fields: each form was built without adding to the shared object.
    EXPECT_EQ(parameters->Count(), 2);
}

// Production succeeds and stage answers 200, and that code rejects the combined promise, so a
// caller does not get production's answer alone.
TEST_F(RequestHandlerTest, EitherEnvironmentFailingRejectsBoth) {
    transport.Reply(R"({"status": 1})");
    transport.Reply(R"({"status": 0, "errors": [{"code": 200, "message": "Taken"}]})");
    auto both = RequestHandler::PostAsAdminForStageProd("/admin/member/create", nullptr, false, true);
    ASSERT_TRUE(both.IsRejected());
    EXPECT_EQ(ErrorCode(both), 200);
}

// --- over HTTP ------------------------------------------------------------------------------------------------

class RequestHandlerHttpTest : public RequestHandlerTest {
protected:
    // The base set-up runs first and the transport is swapped after it. The CA file lets the
    // client accept the server's certificate, and the production host is pointed at the server,
    // whose port is known only at run time.
    void SetUp() override {
        RequestHandlerTest::SetUp();
        UseRealTransport();
        Engine::WebTransport::SetCaFile(server.CaFile());
        Engine::Settings::Set(Vorbex::Services::Nimbrel::WorkspaceSettings::kProductionHostSetting,
                              "127.0.0.1:" + std::to_string(server.Port()));
    }

    // Being a member, the server exists before SetUp runs and lives until the test is over. The
    // framework builds a new fixture for each test, so request counts start from zero.
    TestSupport::TestServer server{TestSupport::TestServer::Options{true}};
};

TEST_F(RequestHandlerHttpTest, APublicPlayerRequestGoesOutAsAFormInFieldOrder) {
    SelectApplication();
    server.Serve("/gems/public/cross_promotion/get/promotions",
                 TestSupport::Reply::Json(R"({"status": 1, "data": {"promotions": [{"slug": "other"}]}})"));

    auto reply = RequestHandler::Post("/public/cross_promotion/get/promotions",
                                      Object(R"({"format": "square", "platform": "android"})"));
    // The answer now comes over a socket, so the promise has to be waited for.
    Settle(reply);

    ASSERT_TRUE(reply.IsResolved()) << ErrorMessage(reply);
    EXPECT_EQ(reply.Value()->Data->Get("promotions")->Get(0)->Get("slug")->Value(), "other");
    ASSERT_EQ(server.RequestCount(), 1u);
    const auto request = server.Request(0);
    EXPECT_EQ(request.method, "POST");
    // No signature or timestamp, because the route is not a signed one, and no id or token,
    // because no player session was set.
    EXPECT_THAT(request.fields, ElementsAre(Pair("format", "square"), Pair("platform", "android"),
                                            Pair("deviceId", "device-1"), Pair("app_version", "1.4.2"),
                                            Pair("language", "en"), Pair("device", "android")));
}

TEST_F(RequestHandlerHttpTest, BackendErrorsAndHttpFailuresRejectOverTheWire) {
    members->Open(ENVIRONMENT::PRODUCTION, "m1", "member-token");
    // The 500 here is a backend code inside the JSON body, unlike the 503 below, which is the HTTP
    // status itself.
    server.Serve("/api/admin/package/get_last_version",
                 TestSupport::Reply::Json(R"({"status": 0, "errors": [{"code": 500, "message": "Access denied"}]})"));
    server.Serve("/api/admin/organization/create", TestSupport::Reply::Text("down", 503));

    auto denied = RequestHandler::PostAsAdmin("/admin/package/get_last_version", nullptr, false);
    auto down = RequestHandler::PostAsAdmin("/admin/organization/create", nullptr, false);
    Settle(denied);
    Settle(down);

    ASSERT_TRUE(denied.IsRejected());
    EXPECT_EQ(ErrorCode(denied), 500);
    EXPECT_EQ(ErrorMessage(denied), "Access denied");
    ASSERT_TRUE(down.IsRejected());
    // The rejection text is checked just for the status number, so its exact wording can change
    // freely.
    EXPECT_THAT(ErrorMessage(down), HasSubstr("503"));
    EXPECT_EQ(server.Request(0).Field("token"), "member-token");
}

} // namespace
