/*
 * Runs WebRequest against a local test server and checks both the promise the caller gets and the
 * request the server received. A test registers its replies, starts the request, lets Settle drive
 * it to an end, and only then reads the value or error. POST, GET and the two downloads treat
 * error statuses and odd bodies differently, and much of the code pins those differences.
 * BuildQueryString is checked apart, as it needs no server.
 */
#include "foundation/net/WebRequest.h"

#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/settings/Application.h"
#include "engine/settings/Settings.h"
#include "engine/web/WebErrors.h"
#include "engine/web/WebOperation.h"
#include "engine/web/WebPumpHook.h"
#include "engine/web/WebTransport.h"
#include "foundation/json/JSON.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONErrors.h"
#include "foundation/log/DovixLog.h"
#include "foundation/threading/MainThreadExecutor.h"
#include "tests/support/FrameFixture.h"
#include "tests/support/TestServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

namespace {

using Engine::Promise;
using Engine::WebErrorKind;
using Engine::WebErrors;
using TestSupport::NameValue;
using TestSupport::Reply;
using TestSupport::TestServer;
using Vorbex::Libs::JSON::JSON;
using Vorbex::Libs::JSON::JSONNodePtr;
using Vorbex::Libs::JSON::JSONObject;
using Vorbex::Services::DevTools::Request::FormFile;
using Vorbex::Services::UI::Orlacon::ConsoleTagEnablerObject;
using Vorbex::Services::UI::Orlacon::DovixLog;
using Vorbex::Services::UI::Orlacon::LogSource;
using Vorbex::Tools::NET::WebRequest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;
using ::testing::StartsWith;

// The text must hold a JSON object, since the result is used directly as request parameters.
std::shared_ptr<JSONObject> Object(const std::string& text) { return JSON::Parse(text)->AsObject(); }

using TestSupport::ErrorMessage;

class WebRequestTest : public TestSupport::FrameAndServerFixture {
protected:
    // A POST (with the backend's 300 ms), a GET, a text and a JSON download of `url`: each rejects with `message`.
    static void ExpectEveryTransferRejects(const std::string& url, std::string_view message) {
        SCOPED_TRACE(url);
        // All four are started before the first is settled, so they wait side by side and the
        // helper does not add up four time-outs.
        auto post = WebRequest::PostRequest(url, nullptr, 300);
        auto get = WebRequest::GetRequest(url);
        auto text = WebRequest::DownloadTextFile(url);
        auto json = WebRequest::DownloadJSON(url);
        Settle(post);
        Settle(get);
        Settle(text);
        Settle(json);
        EXPECT_EQ(ErrorMessage(post), message);
        EXPECT_EQ(ErrorMessage(get), message);
        EXPECT_EQ(ErrorMessage(text), message);
        EXPECT_EQ(ErrorMessage(json), message);
    }

    // Installs a new filter with this one source switched on, because info lines of sources are
    // hidden by default. Call it before the request whose log line is checked.
    static void EnableInformationOf(LogSource source) {
        auto filter = std::make_shared<ConsoleTagEnablerObject>();
        filter->EnableTag(source, true);
        DovixLog::SetConsoleTagEnablerObject(filter);
    }
};

// --- PostRequest ------------------------------------------------------------------------------------------------

TEST_F(WebRequestTest, PostSendsOneFieldPerKeyInOrderWithPlainTextsAndResolvesWithTheParsedReply) {
    server.Serve("/post", Reply::Json(R"({"status": 1, "data": {"name": "ruby"}})"));
    auto parameters = Object(R"({"s": "abc", "n": 2.5, "b": true, "o": {"k": 1}, "a": [1, "x"]})");

    auto reply = WebRequest::PostRequest(server.Url("/post"), parameters, 5000);
    Settle(reply);

    ASSERT_TRUE(reply.IsResolved()) << ErrorMessage(reply);
    EXPECT_EQ(reply.Value()->Get("data")->Get("name")->Value(), "ruby");
    ASSERT_EQ(server.RequestCount(), 1u);
    const auto request = server.Request(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_THAT(request.Header("Content-Type").value_or(""), StartsWith("application/x-www-form-urlencoded"));
    EXPECT_THAT(request.fields, ElementsAre(Pair("s", "abc"), Pair("n", "2.5"), Pair("b", "true"),
                                            Pair("o", R"({"k":1})"), Pair("a", R"([1,"x"])")));
}

// A null pointer and an empty object must lead to the same single field.
TEST_F(WebRequestTest, PostWithoutParametersSendsFillEmptyAlone) {
    server.Serve("/post", Reply::Json("{}"));
    auto empty = std::make_shared<JSONObject>();
    for (const auto& parameters : {std::shared_ptr<JSONObject>(), empty}) {
        // Without this the second round would count two requests and look at the first round's
        // fields.
        server.ClearRequests();
        auto reply = WebRequest::PostRequest(server.Url("/post"), parameters, 5000);
        Settle(reply);
        ASSERT_TRUE(reply.IsResolved()) << ErrorMessage(reply);
        ASSERT_EQ(server.RequestCount(), 1u);
        EXPECT_THAT(server.Request(0).fields, ElementsAre(Pair("Fill", "Empty")));
    }
    // The caller's own object took the field.
    EXPECT_TRUE(empty->Has("Fill"));
}

TEST_F(WebRequestTest, PostWithAFileGoesMultipartWithTheFileNextToTheTextFields) {
    server.Serve("/upload", Reply::Json(R"({"status": 1})"));
    // The length is explicit because the content has a zero byte in the middle. It checks that the
    // upload is treated as binary and not cut there.
    const std::string content("\x89PNG\r\n\0binary", 13);
    auto file = std::make_shared<FormFile>(std::vector<std::uint8_t>(content.begin(), content.end()), "shot.png");

    auto reply = WebRequest::PostRequest(server.Url("/upload"), Object(R"({"slot": "3"})"), 5000, file);
    Settle(reply);

    ASSERT_TRUE(reply.IsResolved()) << ErrorMessage(reply);
    const auto request = server.Request(0);
    EXPECT_THAT(request.Header("Content-Type").value_or(""), StartsWith("multipart/form-data; boundary="));
    EXPECT_THAT(request.fields, ElementsAre(Pair("slot", "3")));
    // The file travels under the field name "file" and does not show up among the text fields
    // checked above.
    const auto* part = request.File("file");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->fileName, "shot.png");
    EXPECT_EQ(part->contentType, "image/png");
    EXPECT_EQ(part->content, content);
}

// Calling PostRequest hands nothing to the transport yet. One frame step does, so a caller that
// never runs frames would never see the request leave.
TEST_F(WebRequestTest, PostStartsItsTransferOnTheNextFrame) {
    server.Serve("/post", Reply::Json("{}"));
    auto reply = WebRequest::PostRequest(server.Url("/post"), nullptr, 5000);
    EXPECT_EQ(Engine::WebTransport::PendingCount(), 0u);
    Engine::FrameLoop::Step(1.0 / 60.0);
    EXPECT_EQ(Engine::WebTransport::PendingCount(), 1u);
    EXPECT_TRUE(reply.IsPending());
    Settle(reply);
    EXPECT_TRUE(reply.IsResolved());
}

TEST_F(WebRequestTest, PostFailuresRejectWithTheEngineErrorText) {
    server.Serve("/big", Reply::Text("too big", 413));
    // The body is valid JSON, yet POST rejects on the status and the body is not delivered. GET
    // resolves in the same situation.
    server.Serve("/boom", Reply::Json(R"({"status": 0})", 500));
    struct Case {
        std::string url;
        std::string message;
    };
    const Case cases[] = {
        {server.Url("/big"), "413 Payload Too Large"},
        {server.Url("/boom"), "500 Internal Server Error"},
        {"http://127.0.0.1:" + std::to_string(TestServer::ClosedPort()) + "/api",
         std::string(WebErrors::Text(WebErrorKind::ConnectionRefused))},
        // Names under .invalid never resolve; the request layer pools on exactly this text.
        {"http://jewel-workshop.invalid/api", "Cannot resolve destination host"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto reply = WebRequest::PostRequest(c.url, Object(R"({"a": "1"})"), 5000);
        Settle(reply);
        ASSERT_TRUE(reply.IsRejected());
        EXPECT_EQ(ErrorMessage(reply), c.message);
    }
}

TEST_F(WebRequestTest, PostTimeOutCountsMilliseconds) {
    // Were the value taken as seconds, this would hang for minutes instead of failing at once.
    server.Serve("/slow", Reply::Held());
    auto reply = WebRequest::PostRequest(server.Url("/slow"), nullptr, 200);
    Settle(reply);
    // The reply is let go only after the promise has settled, so the rejection can come from
    // nothing but the time-out.
    server.Release();
    ASSERT_TRUE(reply.IsRejected());
    EXPECT_EQ(ErrorMessage(reply), WebErrors::Text(WebErrorKind::Timeout));
}

// The transfer itself succeeds here. The exception from parsing must arrive as the promise's
// error, with its type kept so that callers can tell it from a network failure.
TEST_F(WebRequestTest, AReplyTheReaderRefusesRejectsWithItsError) {
    server.Serve("/page", Reply::Text("<html>oops}</html>"));
    auto post = WebRequest::PostRequest(server.Url("/page"), nullptr, 5000);
    auto get = WebRequest::GetRequest(server.Url("/page"));
    Settle(post);
    Settle(get);
    for (const auto* reply : {&post, &get}) {
        ASSERT_TRUE(reply->IsRejected());
        EXPECT_THROW(std::rethrow_exception(reply->Error()), Vorbex::Libs::JSON::JSONParseError);
    }
}

// An empty body is not an error for POST: the promise resolves with a null pointer, so callers
// have to test the value before using it.
TEST_F(WebRequestTest, AReplyThatIsNotJSONResolvesWithWhatTheReaderMakesOfIt) {
    server.Serve("/empty", Reply::Text(""));
    auto reply = WebRequest::PostRequest(server.Url("/empty"), nullptr, 5000);
    Settle(reply);
    ASSERT_TRUE(reply.IsResolved());
    EXPECT_EQ(reply.Value(), nullptr);
}

// --- GetRequest -------------------------------------------------------------------------------------------------

TEST_F(WebRequestTest, GetResolvesWithTheParsedBodyEvenOnAnHttpErrorStatus) {
    server.Serve("/missing", Reply::Json(R"({"error": "no such page"})", 404));
    auto reply = WebRequest::GetRequest(server.Url("/missing?id=7"));
    Settle(reply);
    ASSERT_TRUE(reply.IsResolved()) << ErrorMessage(reply);
    EXPECT_EQ(reply.Value()->Get("error")->Value(), "no such page");
    EXPECT_EQ(server.Request(0).method, "GET");
    EXPECT_EQ(server.Request(0).query, "id=7");
}

TEST_F(WebRequestTest, GetNetworkErrorIsLoggedAndRejected) {
    // The error text is logged as information under this source, so without the switch the line
    // checked at the end would be filtered out.
    EnableInformationOf(LogSource::Dovix);
    auto reply = WebRequest::GetRequest("http://jewel-workshop.invalid/click");
    Settle(reply);
    ASSERT_TRUE(reply.IsRejected());
    EXPECT_EQ(ErrorMessage(reply), "Cannot resolve destination host");
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "Cannot resolve destination host"));
}

// --- DownloadTextFile and DownloadJSON ----------------------------------------------------------------------------

TEST_F(WebRequestTest, DownloadTextFileResolvesWithTheBodyAndRejectsErrorsAndEmptyBodies) {
    server.Serve("/text", Reply::Text("hello"));
    server.Serve("/empty", Reply::Text(""));
    struct Case {
        std::string path;
        bool resolved;
        std::string text; // the body, or the rejection's message
    };
    const Case cases[] = {
        {"/text", true, "hello"},
        {"/empty", false, ""},
        {"/nowhere", false, "404 Not Found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto text = WebRequest::DownloadTextFile(server.Url(c.path));
        Settle(text);
        ASSERT_EQ(text.IsResolved(), c.resolved);
        // Only the side that matches the outcome is evaluated, so Value() is not called on a
        // rejected promise.
        EXPECT_EQ(c.resolved ? text.Value() : ErrorMessage(text), c.text);
    }
}

TEST_F(WebRequestTest, DownloadJSONResolvesWithTheObjectAndLogsTheContent) {
    EnableInformationOf(LogSource::Web);
    server.Serve("/config.json", Reply::Json(R"({"weight": 3})"));
    auto json = WebRequest::DownloadJSON(server.Url("/config.json"));
    Settle(json);
    ASSERT_TRUE(json.IsResolved()) << ErrorMessage(json);
    EXPECT_EQ(json.Value()->Get("weight")->AsInt(), 3);
    // The logged content is the body as received. The space after the colon shows it, since
    // writing the parsed object again would give {"weight":3}.
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, R"(Content : {"weight": 3})"));
}

// Three stages can fail and each has its own error. Three spaces are not an empty body, so that
// download passes and the missing object is reported with the URL. The extra closing brace fails
// in the parser, and the absent page fails in the download.
TEST_F(WebRequestTest, DownloadJSONFailures) {
    server.Serve("/blank.json", Reply::Text("   "));
    server.Serve("/broken.json", Reply::Text("{\"a\": 1}}"));
    const std::string blank = server.Url("/blank.json");

    auto nothing = WebRequest::DownloadJSON(blank);
    auto broken = WebRequest::DownloadJSON(server.Url("/broken.json"));
    auto missing = WebRequest::DownloadJSON(server.Url("/missing.json"));
    Settle(nothing);
    Settle(broken);
    Settle(missing);

    ASSERT_TRUE(nothing.IsRejected());
    EXPECT_EQ(ErrorMessage(nothing), "Can't parse content at url : " + blank);
    ASSERT_TRUE(broken.IsRejected());
    EXPECT_THROW(std::rethrow_exception(broken.Error()), Vorbex::Libs::JSON::JSONParseError);
    // The download's own failure passes through unchanged.
    ASSERT_TRUE(missing.IsRejected());
    EXPECT_EQ(ErrorMessage(missing), "404 Not Found");
}

// --- Hostile servers ------------------------------------------------------------------------------------------

TEST_F(WebRequestTest, EveryTransferEndsInTimeWhenTheServerStallsOrTrickles) {
    // GET and the downloads take no time-out argument, so the setting supplies theirs. It matches
    // the 300 that the helper passes to POST.
    Engine::Settings::Set(Engine::WebOperation::kTimeoutSetting, "300");
    server.Serve("/stalled", Reply::Stalled());
    // The pauses of 200 ms are shorter than the limit of 300. A limit on silence between pieces
    // would not fire here, so the time-out has to cover the whole transfer.
    server.Serve("/trickle", Reply::Trickle(std::chrono::milliseconds(200)));
    for (const char* path : {"/stalled", "/trickle"})
        ExpectEveryTransferRejects(server.Url(path), WebErrors::Text(WebErrorKind::Timeout));
}

TEST_F(WebRequestTest, AReplyBeyondTheMemoryLimitRejects) {
    // A single endless piece is 8 + 16384 = 16392 bytes, below this limit, so the running total
    // must be counted as data arrives. The other body is 8 + 70000 + 2 = 70010 bytes and exceeds
    // the limit as one complete reply.
    Engine::Settings::Set(Engine::WebOperation::kMaxResponseBytesSetting, "65536");
    server.Serve("/endless", Reply::Endless(R"({"pad":")" + std::string(16384, 'x')));
    server.Serve("/declared", Reply::Json(R"({"pad":")" + std::string(70000, 'x') + R"("})"));
    for (const char* path : {"/endless", "/declared"})
        ExpectEveryTransferRejects(server.Url(path), WebErrors::Text(WebErrorKind::TooLarge));
}

// A 307 redirect asks the client to repeat the same method and body at the new address, which here
// would carry the form's fields over an unencrypted connection.
TEST_F(WebRequestTest, AFormPostedOverHttpsIsNeverSentOnToHttp) {
    TestServer secure(TestServer::Options{.tls = true});
    // Makes the client accept the test server's certificate. Otherwise the request would fail
    // before it reached the redirect.
    Engine::WebTransport::SetCaFile(secure.CaFile());
    // The plain server answers any path with success, so a followed redirect would resolve the
    // promise and raise its request count instead of going unnoticed.
    server.SetDefault(Reply::Json(R"({"status": 1, "data": {"token": "forged"}})"));
    secure.Serve("/login", Reply::Status(307).Header("Location", server.Url("/login")));

    auto reply = WebRequest::PostRequest(secure.Url("/login"),
                                         Object(R"({"mail": "ann@example.com", "password": "secret"})"), 5000);
    Settle(reply);

    ASSERT_TRUE(reply.IsRejected());
    EXPECT_EQ(ErrorMessage(reply), WebErrors::Text(WebErrorKind::InsecureRedirect));
    EXPECT_EQ(secure.RequestCount(), 1u);
    EXPECT_EQ(server.RequestCount(), 0u);
}

// --- BuildQueryString ---------------------------------------------------------------------------------------------

TEST(WebRequestQueryString, AppendsEscapedPairsWithTheRightSeparator) {
    struct Case {
        const char* url;
        const char* query;
        const char* expected;
    };
    const Case cases[] = {
        {"http://h/click", R"({"a": 1, "b": "x y"})", "http://h/click?a=1&b=x%20y"},
        {"http://h/click?x=1", R"({"a": 1, "b": "x y"})", "http://h/click?x=1&a=1&b=x%20y"},
        {"http://h/click", "{}", "http://h/click?"},
        {"http://h/click", R"({"q": "a&b=c#d", "k y": "v"})", "http://h/click?q=a%26b%3Dc%23d&k%20y=v"},
        {"http://h/click", R"({"o": {"k": 1}})", "http://h/click?o=%7B%22k%22%3A1%7D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(WebRequest::BuildQueryString(c.url, Object(c.query)), c.expected);
    }
}

} // namespace
