/*
 * Checks a Facebook SDK that is driven by script, with no server behind it. Init, login and graph
 * requests wait with their callbacks until the test finishes or answers them, and calls and
 * arguments are recorded in static lists. That state is shared by the whole process, so the
 * fixtures reset it around each test. A second fixture adds the frame loop, for the mode in which
 * Init ends without a script.
 */
#include "platform/facebook/FacebookSdk.h"

#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "engine/scene/FrameLoop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Platform::Facebook::FacebookSdk;
using Platform::Facebook::GraphResult;
using Platform::Facebook::HttpMethod;
using Platform::Facebook::LoginResult;
using ::testing::ElementsAre;

class FacebookSdkTest : public ::testing::Test {
protected:
    void SetUp() override { FacebookSdk::ResetForTests(); }
    // The log is reset here for the test that captures it, so the capture does not carry over into
    // the next one.
    void TearDown() override {
        FacebookSdk::ResetForTests();
        Engine::Log::ResetForTests();
    }
};

TEST_F(FacebookSdkTest, InitStaysPendingUntilTheScriptFinishesIt) {
    int initCalls = 0;
    std::vector<bool> shown;
    EXPECT_FALSE(FacebookSdk::FinishInit(true)); // nothing to finish before Init
    // Both callbacks refer to locals of this test, so they may be called only while its body is
    // running.
    FacebookSdk::Init([&] { ++initCalls; }, [&](bool isShown) { shown.push_back(isShown); });
    EXPECT_EQ(initCalls, 0);
    EXPECT_FALSE(FacebookSdk::IsInitialized());

    ASSERT_TRUE(FacebookSdk::FinishInit(true));
    EXPECT_EQ(initCalls, 1);
    EXPECT_TRUE(FacebookSdk::IsInitialized());
    FacebookSdk::ShowGame(false);
    FacebookSdk::ShowGame(true);
    // ShowGame passes its value to the second callback given to Init, in the order of the calls.
    EXPECT_THAT(shown, ElementsAre(false, true));
    FacebookSdk::ActivateApp();
    // Calls lists what a game would call; the script's own FinishInit and ShowGame are not in it.
    EXPECT_THAT(FacebookSdk::Calls(), ElementsAre("Init", "ActivateApp"));
}

TEST_F(FacebookSdkTest, LogInAnswersSetTheLoggedInStateOnlyOnSuccess) {
    struct Case {
        const char* name;
        LoginResult result;
        bool loggedIn;
    };
    // The last row is neither cancelled nor failed but has no token. It must not count as a login,
    // so the absence of an error is not enough.
    const Case cases[] = {
        {"token", LoginResult::LoggedIn("tok"), true},
        {"cancelled", LoginResult::Cancelled(), false},
        {"error", LoginResult::Failed("denied"), false},
        {"no token", LoginResult{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset, the login from the first row would still hold in the rows that
        // expect none.
        FacebookSdk::ResetForTests();
        int answers = 0;
        FacebookSdk::LogInWithReadPermissions({"public_profile", "email"}, [&](const LoginResult&) { ++answers; });
        EXPECT_EQ(FacebookSdk::PendingLogInCount(), 1u);
        ASSERT_TRUE(FacebookSdk::AnswerLogIn(c.result));
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(FacebookSdk::IsLoggedIn(), c.loggedIn);
        EXPECT_EQ(FacebookSdk::CurrentAccessToken().has_value(), c.loggedIn);
        // An answer uses up its request, so a second one finds nothing waiting and returns false.
        EXPECT_FALSE(FacebookSdk::AnswerLogIn(c.result));
    }
    // One entry and not four, because each round cleared the requests of the round before.
    EXPECT_THAT(FacebookSdk::LogInRequests(), ElementsAre(ElementsAre("public_profile", "email")));
}

TEST_F(FacebookSdkTest, LogOutForgetsTheToken) {
    FacebookSdk::LogInWithReadPermissions({}, [](const LoginResult&) {});
    FacebookSdk::AnswerLogIn(LoginResult::LoggedIn("tok"));
    ASSERT_EQ(FacebookSdk::CurrentAccessToken()->tokenString, "tok");
    FacebookSdk::LogOut();
    EXPECT_FALSE(FacebookSdk::IsLoggedIn());
    EXPECT_FALSE(FacebookSdk::CurrentAccessToken().has_value());
}

TEST_F(FacebookSdkTest, GraphRequestsAreAnsweredOldestFirstAndRecorded) {
    std::vector<std::string> answers;
    FacebookSdk::API("me?fields=id", HttpMethod::GET, [&](const GraphResult& r) { answers.push_back("a:" + r.rawResult); });
    FacebookSdk::API("/me/friends?fields=id", HttpMethod::GET,
                     [&](const GraphResult& r) { answers.push_back("b:" + r.error); }, {{"limit", "5"}});
    // Both requests wait side by side. The first answer below goes to "me", the second to the
    // friends query, as the prefixes "a:" and "b:" prove.
    EXPECT_EQ(FacebookSdk::PendingGraphCount(), 2u);
    FacebookSdk::AnswerGraph(GraphResult::Success("{\"id\":\"1\"}"));
    FacebookSdk::AnswerGraph(GraphResult::Failure("boom"));
    // With nothing left to answer this returns false and calls no callback; answers keeps its two
    // entries.
    EXPECT_FALSE(FacebookSdk::AnswerGraph(GraphResult::Cancelled()));
    EXPECT_THAT(answers, ElementsAre("a:{\"id\":\"1\"}", "b:boom"));

    const auto requests = FacebookSdk::GraphRequests();
    ASSERT_EQ(requests.size(), 2u);
    // The query is kept as it was given, with or without the leading slash.
    EXPECT_EQ(requests[1].query, "/me/friends?fields=id");
    EXPECT_EQ(requests[1].formData.at("limit"), "5");
    // Answered requests stay in the list and are marked, so the list is a history and
    // PendingGraphCount tells what still waits.
    EXPECT_TRUE(requests[0].answered && requests[1].answered);
}

TEST_F(FacebookSdkTest, AnExceptionInACallbackIsLoggedNotThrown) {
    auto log = Engine::Log::CaptureForTests();
    FacebookSdk::API("me", HttpMethod::GET, [](const GraphResult&) { throw std::runtime_error("handler failed"); });
    // AnswerGraph catches what the callback throws and logs it as an exception, so a failing
    // handler does not stop the script that gave the answer.
    EXPECT_NO_THROW(FacebookSdk::AnswerGraph(GraphResult::Success("{}")));
    EXPECT_TRUE(log->Contains(Engine::LogType::Exception, "handler failed"));
}

} // namespace

namespace {

// Wraps the base fixture: the frame loop is reset before the SDK at the start and after it at the
// end.
class FacebookSdkFrameTest : public FacebookSdkTest {
protected:
    void SetUp() override {
        Engine::FrameLoop::ResetForTests();
        FacebookSdkTest::SetUp();
    }
    void TearDown() override {
        FacebookSdkTest::TearDown();
        Engine::FrameLoop::ResetForTests();
    }
};

TEST_F(FacebookSdkFrameTest, UnattendedInitEndsByItselfAtTheNextFrameOnce) {
    int initCalls = 0;
    // Set before Init, so that the request is made in unattended mode.
    FacebookSdk::SetUnattended(true);
    FacebookSdk::Init([&] { ++initCalls; }, {});
    // Even unattended, Init does not finish inside its own call. Callers meet the same order as
    // with a script: first the return, later the callback.
    EXPECT_FALSE(FacebookSdk::IsInitialized());
    Engine::FrameLoop::Step(1.0 / 60.0);
    EXPECT_TRUE(FacebookSdk::IsInitialized());
    EXPECT_EQ(initCalls, 1);
    // A further frame must not call the callback a second time.
    Engine::FrameLoop::Step(1.0 / 60.0);
    EXPECT_EQ(initCalls, 1);
}

TEST_F(FacebookSdkFrameTest, AttendedInitWaitsForTheScript) {
    // Empty callbacks are accepted. No mode is set here, so this also shows that waiting for the
    // script is the default after a reset.
    FacebookSdk::Init({}, {});
    for (int i = 0; i < 3; ++i) Engine::FrameLoop::Step(1.0 / 60.0);
    EXPECT_FALSE(FacebookSdk::IsInitialized());
}

TEST_F(FacebookSdkTest, AppEventsAndPurchasesAreRecordedWithTheirParametersInOrder) {
    using Platform::Facebook::AppEventParameters;
    // "b" is put before "a" on purpose: parameters keep the order in which they were given, where
    // a sorted map would swap them. The explicit std::int32_t and std::string settle which type
    // each value is stored as.
    FacebookSdk::LogAppEvent("start", 2.5f, AppEventParameters{{"b", std::int32_t{1}}, {"a", std::string("x")}});
    FacebookSdk::LogPurchase(0.99f, "EUR", AppEventParameters{{"quantity", std::int32_t{3}}, {"receipt", {}}});
    EXPECT_THAT(FacebookSdk::Calls(), ElementsAre("LogAppEvent", "LogPurchase"));
    const auto events = FacebookSdk::AppEvents();
    // A purchase has its own list and does not appear among the app events.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].logEvent, "start");
    EXPECT_EQ(events[0].valueToSum, 2.5f);
    ASSERT_EQ(events[0].parameters.size(), 2u);
    EXPECT_EQ(events[0].parameters[0].first, "b");
    EXPECT_EQ(std::get<std::string>(events[0].parameters[1].second), "x");
    const auto purchases = FacebookSdk::Purchases();
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].logPurchase, 0.99f);
    EXPECT_EQ(purchases[0].currency, "EUR");
    // The empty braces given for "receipt" are stored as std::monostate, so the parameter is
    // present but has no value.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(purchases[0].parameters[1].second));
}

} // namespace
