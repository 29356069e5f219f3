/*
 * Drives the Facebook wrapper against a fake SDK that records calls and holds each request until
 * the test answers it. A log-in runs in two stages: the SDK's log-in answer comes first, then a
 * profile request goes out on the next frame, and only its answer settles the promise. Tests
 * therefore have to answer, advance a frame and answer again, in that order. The wrapper and the
 * SDK both keep static state, which is reset around each test.
 */
#include "foundation/facebook/FBDelegate.h"
#include "foundation/facebook/FbWraper.h"

#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "engine/settings/Application.h"
#include "foundation/json/JSONErrors.h"
#include "foundation/log/DovixLog.h"
#include "foundation/threading/MainThreadExecutor.h"
#include "platform/facebook/FacebookSdk.h"
#include "tests/support/FrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>

namespace {

using Platform::Facebook::FacebookSdk;
using Platform::Facebook::GraphResult;
using Platform::Facebook::HttpMethod;
using Platform::Facebook::LoginResult;
using Vorbex::Services::UI::Orlacon::ConsoleTagEnablerObject;
using Vorbex::Services::UI::Orlacon::DovixLog;
using Vorbex::Services::UI::Orlacon::LogSource;
using Vorbex::Tools::Facebook::FBDelegate;
using Vorbex::Tools::Facebook::FbWraper;
using ::testing::ElementsAre;

using TestSupport::ErrorMessage;

class FbWraperTest : public TestSupport::FrameFixture {
protected:
    // The base fixture is set up first and torn down last, so the frame support exists for as long
    // as the wrapper and the SDK are in use.
    void SetUp() override {
        FrameFixture::SetUp();
        FacebookSdk::ResetForTests();
        FbWraper::ResetForTests();
    }
    // The wrapper and SDK are reset here as well, so that no pending log-in or request leaks into
    // tests of other fixtures.
    void TearDown() override {
        FbWraper::ResetForTests();
        FacebookSdk::ResetForTests();
        FrameFixture::TearDown();
    }

    // Logs in and lets the profile request leave.
    static FbWraper::ProfilePromise LogInUpToTheProfileRequest(const std::string& token = "tok-1") {
        // The promise is taken before the log-in is answered and is still pending on return. The
        // caller has to answer the one waiting graph request to settle it.
        auto profile = FbWraper::Instance()->LogIn();
        EXPECT_TRUE(FacebookSdk::AnswerLogIn(LoginResult::LoggedIn(token)));
        Frame();
        EXPECT_EQ(FacebookSdk::PendingGraphCount(), 1u);
        return profile;
    }
};

TEST_F(FbWraperTest, InitStartsTheSdkOnceAndActivatesTheAppWhenItIsReady) {
    FbWraper::Init();
    // The second call arrives while the first is still waiting for the SDK, and must not start it
    // again.
    FbWraper::Init();
    EXPECT_EQ(FacebookSdk::CallCount("Init"), 1u);
    EXPECT_EQ(FacebookSdk::CallCount("ActivateApp"), 0u);
    FacebookSdk::FinishInit(true);
    EXPECT_THAT(FacebookSdk::Calls(), ElementsAre("Init", "ActivateApp"));
}

TEST_F(FbWraperTest, AFailedInitIsLoggedAndActivatesNothing) {
    auto filter = std::make_shared<ConsoleTagEnablerObject>();
    // The tag is enabled before the init fails, since the failure message is then looked for in
    // the engine log.
    filter->EnableTag(LogSource::Dovix, true);
    DovixLog::SetConsoleTagEnablerObject(filter);
    FbWraper::Init();
    FacebookSdk::FinishInit(false);
    EXPECT_EQ(FacebookSdk::CallCount("ActivateApp"), 0u);
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "Failed to Initialize the Facebook SDK"));
}

TEST_F(FbWraperTest, HidingTheGameStopsTimeAndShowingItRestoresOne) {
    FbWraper::Init();
    // Starting from 0.5 shows that the earlier scale is not remembered: showing the game again
    // sets the scale to 1.
    Engine::Time::SetTimeScale(0.5f);
    FacebookSdk::ShowGame(false);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    FacebookSdk::ShowGame(true);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(FbWraperTest, LogInResolvesWithTheProfilePlusTheAccessToken) {
    auto profile = FbWraper::Instance()->LogIn();
    EXPECT_THAT(FacebookSdk::LogInRequests(),
                ElementsAre(ElementsAre("public_profile", "email", "user_friends", "user_birthday", "user_location",
                                        "user_gender")));
    FacebookSdk::AnswerLogIn(LoginResult::LoggedIn("tok-1"));
    // The profile request leaves with the next frame.
    EXPECT_EQ(FacebookSdk::PendingGraphCount(), 0u);
    Frame();
    const auto requests = FacebookSdk::GraphRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].query, "me?fields=id, first_name, last_name, gender, email, birthday, location");
    EXPECT_EQ(requests[0].method, HttpMethod::GET);
    EXPECT_TRUE(requests[0].formData.empty());

    // The token is not part of the answer. The wrapper appends it after the profile's own fields,
    // so it comes last in the text.
    FacebookSdk::AnswerGraph(GraphResult::Success(R"({"id": "42", "first_name": "Ada"})"));
    ASSERT_TRUE(profile.IsResolved()) << ErrorMessage(profile);
    EXPECT_EQ(profile.Value()->ToString(), R"({"id":"42","first_name":"Ada","access_token":"tok-1"})");
}

TEST_F(FbWraperTest, ACancelledLogInRejectsAndAsksForNoProfile) {
    auto profile = FbWraper::Instance()->LogIn();
    FacebookSdk::AnswerLogIn(LoginResult::Cancelled());
    ASSERT_TRUE(profile.IsRejected());
    EXPECT_EQ(ErrorMessage(profile), "User cancelled login");
    // A profile request would leave only with a frame, so one has to pass before its absence means
    // anything.
    Frame();
    EXPECT_EQ(FacebookSdk::CallCount("API"), 0u);
}

TEST_F(FbWraperTest, AFailedProfileRequestRejectsTheLogInWithTheRouteAndTheError) {
    const std::string route = FbWraper::kProfileRoute;
    struct Case {
        const char* name;
        GraphResult answer;
        std::string message;
    };
    // This answer reports neither an error nor a cancellation, but only its raw text is set. The
    // wrapper still treats it as a failure, and the error part of the message stays empty.
    GraphResult noDictionary;
    noDictionary.rawResult = R"({"id": "42"})";
    const Case cases[] = {
        {"error", GraphResult::Failure("bad token", "{}"), "Route : " + route + " Error: bad token result : {}"},
        {"cancelled", GraphResult::Cancelled(), "Route : " + route + " Error:  result : "},
        {"no dictionary", noDictionary, "Route : " + route + R"( Error:  result : {"id": "42"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass can log in afresh because the rejection ended the previous attempt. The helper
        // also expects exactly one pending request, so each answer must have cleared the last one.
        auto profile = LogInUpToTheProfileRequest();
        FacebookSdk::AnswerGraph(c.answer);
        ASSERT_TRUE(profile.IsRejected());
        EXPECT_EQ(ErrorMessage(profile), c.message);
    }
}

TEST_F(FbWraperTest, ASecondLogInInFlightSharesTheFirstPromise) {
    auto first = FbWraper::Instance()->LogIn();
    auto second = FbWraper::Instance()->LogIn();
    // Comparing promises tests whether they are the same one, so a single SDK answer settles both
    // callers.
    EXPECT_TRUE(first == second);
    EXPECT_EQ(FacebookSdk::CallCount("LogInWithReadPermissions"), 1u);
    FacebookSdk::AnswerLogIn(LoginResult::LoggedIn("tok-1"));
    Frame();
    FacebookSdk::AnswerGraph(GraphResult::Success(R"({"id": "42"})"));
    EXPECT_TRUE(first.IsResolved());

    // Once settled, the next log-in is a new one.
    auto third = FbWraper::Instance()->LogIn();
    // The shared promise is given out only while it is pending. Handing out a settled one would
    // give the caller the old profile without a new log-in.
    EXPECT_FALSE(third == first);
    EXPECT_EQ(FacebookSdk::CallCount("LogInWithReadPermissions"), 2u);
}

TEST_F(FbWraperTest, LogoutLogsTheSdkOut) {
    FbWraper::Instance()->Logout();
    EXPECT_EQ(FacebookSdk::CallCount("LogOut"), 1u);
}

TEST_F(FbWraperTest, DelegateSendsItsParametersAndRejectsAnAnswerTheReaderRefuses) {
    FBDelegate friends("/me/friends?fields=id", FBDelegate::Parameters{{"limit", "50"}});
    friends.StartCall();
    // The result is picked up after the call has started but before the frame that sends the
    // request.
    auto answer = friends.ResultPromise();
    Frame();
    ASSERT_EQ(FacebookSdk::GraphRequests().size(), 1u);
    EXPECT_EQ(FacebookSdk::GraphRequests()[0].formData.at("limit"), "50");
    // The request itself succeeds, but its text has one closing brace too many. The parse failure
    // must reach the caller through the promise and not escape from the answer callback.
    FacebookSdk::AnswerGraph(GraphResult::Success(R"({"data": [1]}})"));
    ASSERT_TRUE(answer.IsRejected());
    // The promise stores the error as an exception pointer, so it is rethrown to check its type.
    EXPECT_THROW(std::rethrow_exception(answer.Error()), Vorbex::Libs::JSON::JSONParseError);
}

} // namespace
