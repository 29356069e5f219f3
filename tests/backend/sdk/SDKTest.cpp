/*
 * Exercises the promise that SDK::Init hands out as the start-up gate, together with the service
 * start, cache clearing and ping around it. Many tests replace the account stages with a double
 * that logs its calls and can be told to fail, select an application record so the gate need not
 * load one, and then compare the returned promise or the log. The gate outlives the call that
 * built it, so tests that need several gates with account stages reset the SDK and install the
 * double again before each. Order matters: stages and record must be in place before Init, since
 * the stages may run inside that call.
 */
#include "backend/cache/DataCache.h"
#include "backend/request/APIRequest.h"
#include "backend/request/RequestsPool.h"
#include "backend/request/VorbexError.h"
#include "backend/sdk/IAccountStages.h"
#include "backend/sdk/SDK.h"
#include "engine/web/WebTransport.h"
#include "tests/backend/application/AppFixture.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace BackendTests {
namespace {

using Vorbex::IAccountStages;
using Vorbex::Services::DevTools::Cache::DataCache;
using Vorbex::Services::DevTools::Request::APIRequest;
using Vorbex::Services::DevTools::Request::APIResponse;
using Vorbex::Services::DevTools::Request::LoginResponse;
using Vorbex::Services::DevTools::Request::RequestHandler;
using Vorbex::Services::DevTools::Request::VorbexError;

// Account stages whose outcomes a test scripts; every call is recorded in order.
class ScriptedAccount final : public IAccountStages {
public:
    using JSONObject = Vorbex::Libs::JSON::JSONObject;

    // The call is logged before the outcome is chosen, so a failing stage still appears in the
    // log. A null exception_ptr tests false, which makes success the default.
    Engine::Promise<std::shared_ptr<APIResponse>> Authentify() override {
        calls.push_back("Authentify");
        if (authentifyError) return Engine::Promise<std::shared_ptr<APIResponse>>::Rejected(authentifyError);
        return Engine::Promise<std::shared_ptr<APIResponse>>::Resolved(APIResponse::SuccessResponse());
    }
    // The parameters are logged as JSON text, so a test can compare the exact body along with the
    // order of calls. They must not be null, because their text is taken unconditionally.
    Engine::Promise<std::shared_ptr<LoginResponse>> CreateAnonymous(const std::shared_ptr<JSONObject>& parameters) override {
        calls.push_back("CreateAnonymous " + parameters->ToString());
        if (anonymousError) return Engine::Promise<std::shared_ptr<LoginResponse>>::Rejected(anonymousError);
        return Engine::Promise<std::shared_ptr<LoginResponse>>::Resolved(LoginResponse::ValidResponse());
    }
    // The flag is spelled out in the entry, so a test can see which value the gate passed, as in
    // "ReloadMyself true".
    Engine::Promise<void> ReloadMyself(bool isSDKInit) override {
        calls.push_back(std::string("ReloadMyself ") + (isSDKInit ? "true" : "false"));
        if (reloadError) return Engine::Promise<void>::Rejected(reloadError);
        return Engine::Promise<void>::Resolved();
    }
    void SaveSession() override { calls.push_back("SaveSession"); }

    std::vector<std::string> calls;
    // An error stays set until a test overwrites it, so a loop that reuses one account has to
    // assign the errors anew in each round.
    std::exception_ptr authentifyError;
    std::exception_ptr anonymousError;
    std::exception_ptr reloadError;
};

// Creates a fresh scripted account for each test but does not install it. A test that wants it
// calls SDK::SetAccountStages itself; without that call, authentication is refused with "OFFLINE
// SELECTED".
class SDKTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        account = std::make_shared<ScriptedAccount>();
    }

    // A selected record, so that the application stage has nothing to wait for.
    void SelectRecord(const std::string& json = R"({"slug": "gems"})") {
        ApplicationController::SetApplication(std::make_shared<Application>(Object(json)));
        DataCache::CacheOne<Application>("APPLICATION", ApplicationController::GetApplication());
    }

    // Still held here after the SDK has been given it, so a test can change the scripted errors
    // and read the log at any time.
    std::shared_ptr<ScriptedAccount> account;
};

// The third argument marks a caller that runs as part of the gate's own stages. Such a caller must
// get a resolved promise whatever autoCreate says, because a stage waiting for the gate it belongs
// to would never finish.
TEST_F(SDKTest, CallersInsideTheGateNeitherBuildNorWaitForIt) {
    SDK::SetAccountStages(account);
    for (const bool autoCreate : {true, false}) {
        auto inside = SDK::Init(autoCreate, false, true);
        ASSERT_TRUE(inside.IsResolved());
        // Shared pointers compare by address, so this relies on ValidResponse handing out the same
        // object on every call.
        EXPECT_EQ(inside.Value(), LoginResponse::ValidResponse());
    }
    EXPECT_TRUE(account->calls.empty());
    // Still no gate: the next caller builds one with its own flags.
    SelectRecord();
    SDK::Init(true);
    // No frame is stepped before this line, so Init must have run the first stage before
    // returning; front() needs a log that is not empty.
    EXPECT_EQ(account->calls.front(), "Authentify");
}

// The flags count only for the call that builds the gate. Init(false) builds one without the
// account stages, and later Init(true) calls receive that same promise instead of extending it.
TEST_F(SDKTest, AGateBuiltWithoutAccountNeverGainsTheAccountStages) {
    SDK::SetAccountStages(account);
    SelectRecord();
    const auto first = SDK::Init(false);
    ASSERT_TRUE(first.IsResolved());
    const auto second = SDK::Init(true);
    EXPECT_TRUE(second == first);
    EXPECT_TRUE(SDK::Init(true) == first);
    EXPECT_TRUE(account->calls.empty());
}

TEST_F(SDKTest, WhileAGateIsPendingCallersWithoutAccountDoNotWait) {
    // The record is packaged but not selected, so the application stage has to load it and the
    // gate cannot settle within the call.
    PackageRecord(R"({"slug": "gems"})");
    const auto gate = SDK::Init(true);
    ASSERT_TRUE(gate.IsPending()) << "the packaged record is read in a later frame";
    // A caller that needs no account gets a resolved promise of its own, while the next one, which
    // asks for the account, joins the pending gate.
    EXPECT_TRUE(SDK::Init(false).IsResolved());
    EXPECT_TRUE(SDK::Init(true) == gate);
}

// A rejected gate is handed to its caller but not kept for later ones.
TEST_F(SDKTest, RefusedAuthenticationFailsTheGateAndTheNextCallBuildsAnother) {
    SelectRecord();
    const auto refused = SDK::Init(true);
    ASSERT_TRUE(refused.IsRejected());
    EXPECT_EQ(ErrorText(refused.Error()), "OFFLINE SELECTED");

    // A request that waits for the account shares the refusal, and nothing is sent.
    auto request = RequestHandler::Post("/shop/product/buy");
    ASSERT_TRUE(Settle(request));
    ASSERT_TRUE(request.IsRejected());
    EXPECT_EQ(ErrorText(request.Error()), "OFFLINE SELECTED");
    EXPECT_TRUE(sent.empty());

    // Passing false leaves the account stages out, so this gate resolves although authentication
    // would still be refused.
    const auto rebuilt = SDK::Init(false);
    EXPECT_FALSE(rebuilt == refused);
    ASSERT_TRUE(rebuilt.IsResolved());
    EXPECT_EQ(rebuilt.Value(), LoginResponse::ValidResponse());
}

// Codes 302, 601 and 607 from authentication lead to an anonymous account instead of a failed
// gate. Code 600, used in the next test, is not one of them.
TEST_F(SDKTest, UnknownPlayerOrSessionFallsBackToAnAnonymousAccount) {
    SDK::SetAccountStages(account);
    SelectRecord();
    for (const int code : {302, 601, 607}) {
        // The reset drops the gate of the previous code; otherwise Init would return that resolved
        // promise and no stage would run. The log is cleared too, so each code is compared with
        // its own three calls.
        SDK::ResetForTests();
        SDK::SetAccountStages(account);
        account->calls.clear();
        account->authentifyError = std::make_exception_ptr(VorbexError(code, "unknown"));

        const auto gate = SDK::Init(true);
        ASSERT_TRUE(Settle(gate)) << code;
        // GoogleTest evaluates the streamed text only when the assertion fails, so Error() is not
        // asked of a resolved gate.
        ASSERT_TRUE(gate.IsResolved()) << code << ": " << ErrorText(gate.Error());
        EXPECT_EQ(gate.Value(), LoginResponse::ValidResponse());
        EXPECT_EQ(account->calls, (std::vector<std::string>{"Authentify", R"(CreateAnonymous {"team":"Ruvo"})",
                                                            "ReloadMyself true"}))
            << code;
    }
}

// Whichever stage fails, its own message reaches the caller of Init. The anonymous case starts
// with error 302 because that code leads into the anonymous stage, where the second error then
// applies.
TEST_F(SDKTest, OtherFailuresOfTheAccountStagesFailTheGate) {
    SelectRecord();
    struct Case {
        const char* name;
        std::exception_ptr authentify, anonymous, reload;
        const char* message;
    };
    const auto wrongPassword = std::make_exception_ptr(VorbexError(600, "Wrong password"));
    const auto notFound = std::make_exception_ptr(VorbexError(302, "No such user"));
    const auto offline = std::make_exception_ptr(std::runtime_error("OFFLINE SELECTED"));
    const auto noSession = std::make_exception_ptr(std::runtime_error("You are not logged in"));
    for (const Case& c : {Case{"authentication", wrongPassword, nullptr, nullptr, "Wrong password"},
                          Case{"anonymous account", notFound, offline, nullptr, "OFFLINE SELECTED"},
                          Case{"profile reload", nullptr, nullptr, noSession, "You are not logged in"}}) {
        SDK::ResetForTests();
        SDK::SetAccountStages(account);
        // All three are assigned in each round, nulls included, so that an error from the previous
        // case does not linger in the shared account.
        account->authentifyError = c.authentify;
        account->anonymousError = c.anonymous;
        account->reloadError = c.reload;
        const auto gate = SDK::Init(true);
        ASSERT_TRUE(Settle(gate)) << c.name;
        ASSERT_TRUE(gate.IsRejected()) << c.name;
        EXPECT_EQ(ErrorText(gate.Error()), c.message) << c.name;
        // This call leaves a gate without account stages behind, which the next Init(true) would
        // simply receive. The reset at the top of the loop prevents that.
        EXPECT_FALSE(SDK::Init(false) == gate) << c.name << ": a failed gate is rebuilt";
    }
}

// Replaying the pooled requests is part of the gate, but a failed replay does not fail it.
TEST_F(SDKTest, AFailedPoolReplayStillLetsTheGateResolve) {
    SDK::SetAccountStages(account);
    SelectRecord();
    OpenMember(ENVIRONMENT::STAGE);
    auto pending = std::make_shared<APIRequest>("/admin/shop/product/update", Object(R"({"id": "p"})"), false);
    // The pool is filled through the cache, under the key from which the replay takes its
    // requests.
    DataCache::CacheList<APIRequest>("POOLED_REQUESTS", {pending});
    answer = [](const std::string&, const JSONObjectPtr&) { return Failure(500, "Access denied"); };

    const auto gate = SDK::Init(true);
    ASSERT_TRUE(Settle(gate));
    ASSERT_TRUE(gate.IsResolved()) << ErrorText(gate.Error());
    ASSERT_EQ(sent.size(), 1u) << "the pool was replayed";
    EXPECT_NE(sent[0].url.find("/admin/shop/product/update"), std::string::npos);
    EXPECT_EQ(Vorbex::Services::DevTools::DataLoader::REQUESTS_POOL()->PooledRequests().size(), 1u) << "the failed request stays";
}

// The services are given by position: achievements, shop, inventory. The first one starts only if
// the application record configures an achievements module.
TEST_F(SDKTest, InitServicesStartsTheRegisteredServicesInOrder) {
    SDK::SetAccountStages(account);
    std::vector<std::string> started;
    // Each service logs its name when started and resolves at once, so the log shows the starting
    // order.
    SDK::SetServices({[&] { started.push_back("achievements"); return Engine::Promise<void>::Resolved(); },
                      [&] { started.push_back("shop"); return Engine::Promise<void>::Resolved(); },
                      [&] { started.push_back("inventory"); return Engine::Promise<void>::Resolved(); }});
    SelectRecord(R"({"slug": "gems", "modules": {"achievements": {}}})");
    auto withAchievements = SDK::InitServices();
    ASSERT_TRUE(Settle(withAchievements));
    ASSERT_TRUE(withAchievements.IsResolved()) << ErrorText(withAchievements.Error());
    EXPECT_TRUE(withAchievements.Value());
    EXPECT_EQ(started, (std::vector<std::string>{"achievements", "shop", "inventory"}));

    started.clear();
    // Changing the current record is enough, with no reset in between: the module check is made on
    // each InitServices call and not remembered from the first.
    ApplicationController::GetApplication()->ModulesConfig.clear();
    auto withoutAchievements = SDK::InitServices();
    ASSERT_TRUE(Settle(withoutAchievements));
    EXPECT_EQ(started, (std::vector<std::string>{"shop", "inventory"}));
}

// No account is installed, so the gate is refused, yet the services are still started. A rejected
// service does end the run, and its error becomes the result.
TEST_F(SDKTest, InitServicesGoesOnAfterTheGateFailsButNotAfterAServiceFails) {
    SelectRecord();
    SDK::SetServices({nullptr, [] { return Engine::Promise<void>::Rejected(std::runtime_error("no catalogue")); },
                      nullptr});
    auto services = SDK::InitServices();
    ASSERT_TRUE(Settle(services));
    ASSERT_TRUE(services.IsRejected());
    EXPECT_EQ(ErrorText(services.Error()), "no catalogue");

    // With no service left to reject, the run resolves, which also shows that the gate's own
    // refusal is not passed on.
    SDK::SetServices({});
    auto absent = SDK::InitServices();
    ASSERT_TRUE(Settle(absent));
    EXPECT_TRUE(absent.IsResolved()) << "absent services resolve at once";
}

// The first call comes before any account is installed and has to get by without one. Only the
// second reaches the double, hence the single entry.
TEST_F(SDKTest, ClearCacheSavesTheSession) {
    SDK::ClearCache();
    SDK::SetAccountStages(account);
    SDK::ClearCache();
    EXPECT_EQ(account->calls, (std::vector<std::string>{"SaveSession"}));
}

// Uses a real connection to a local server instead of the scripted backend. The server's CA file
// goes to the transport so that its certificate is accepted, and the host setting is made at run
// time because the port is known only once the server exists.
TEST_F(SDKTest, PingPostsAnEmptyFormToTheProductionBackend) {
    TestSupport::TestServer production{TestSupport::TestServer::Options{true}};
    Engine::WebTransport::SetCaFile(production.CaFile());
    Engine::Settings::Set("backend-production-host", "127.0.0.1:" + std::to_string(production.Port()));
    production.Serve("/", TestSupport::Reply::Json(R"({"pong": true})"));

    auto ping = SDK::Ping();
    // The request advances through frames and through waiting on the transport, so the loop
    // alternates the two. The limit of 20 seconds turns a lost reply into a failed assertion
    // instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ping.IsPending() && std::chrono::steady_clock::now() < deadline) {
        Frame();
        Engine::WebTransport::Wait(5);
    }
    ASSERT_TRUE(ping.IsResolved()) << ErrorText(ping.Error());
    EXPECT_TRUE(ping.Value()->Get("pong")->AsBool());
    ASSERT_EQ(production.RequestCount(), 1u);
    // The form is not literally without fields: it carries Fill with the value "Empty".
    EXPECT_EQ(production.Request(0).Field("Fill"), "Empty");
}

} // namespace
} // namespace BackendTests
