/*
 * Sends real HTTP and HTTPS requests to servers run by the test and checks both the request that
 * arrived and the result the caller sees. An operation is configured, sent, and then completed by
 * pumping the transport, which is also when its completion handlers run. Results fall into three
 * groups: success, an HTTP error that keeps its status and body, and a network error with status
 * 0. Limits, downloads, redirects and certificates are covered as variations on that path.
 * Transport and settings are global, so the fixture resets them around each test.
 */
#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "engine/settings/Settings.h"
#include "engine/web/WebErrors.h"
#include "engine/web/WebForm.h"
#include "engine/web/WebOperation.h"
#include "engine/web/WebTransport.h"
#include "tests/support/ResettingListener.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestServer.h"
#include "tests/support/WebPump.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::WebErrorKind;
using Engine::WebForm;
using Engine::WebOperation;
using Engine::WebTransport;
using TestSupport::NameValue;
using TestSupport::Reply;
using TestSupport::TestServer;
using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::StartsWith;

// Binary mode keeps the bytes as they are. A file that can't be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends and
    // can be read or replaced right after.
    std::ofstream(path, std::ios::binary) << content;
}

using TestSupport::TempFolder;

class WebTransportTest : public ::testing::Test {
protected:
    // The CA variable is cleared too, since a value from the developer's shell would change which
    // certificates are accepted.
    void SetUp() override {
        ::unsetenv("JEWEL_CA_FILE");
        WebTransport::ResetForTests();
        Engine::Settings::ResetForTests();
    }
    void TearDown() override {
        WebTransport::ResetForTests();
        Engine::Settings::ResetForTests();
    }

    // Sends the operation and pumps until it completes, counting its completion events.
    std::shared_ptr<WebOperation> Run(std::shared_ptr<WebOperation> op) {
        // Subscribed before Send, so no completion can slip past the counter.
        op->OnCompleted().Subscribe([this](WebOperation&) { ++completions_; });
        op->Send();
        // A missing completion is recorded as a failure but doesn't stop the test, so the caller's
        // own checks still run and add detail.
        EXPECT_TRUE(TestSupport::PumpWebUntilDone(*op)) << "no completion for " << op->Url();
        return op;
    }

    // A network error means no usable HTTP answer came back, so the status is 0 and the HTTP error
    // flag stays off.
    static void ExpectNetworkError(const WebOperation& op, WebErrorKind kind, const std::string& text) {
        EXPECT_TRUE(op.IsDone());
        EXPECT_TRUE(op.IsNetworkError());
        EXPECT_FALSE(op.IsHttpError());
        EXPECT_EQ(op.ErrorKind(), kind);
        EXPECT_EQ(op.ErrorText(), text);
        EXPECT_EQ(op.StatusCode(), 0);
    }

    // A fresh server for each test, which is why request indices and counts start from zero in
    // each of them.
    TestServer server_;
    int completions_ = 0;
};

TEST_F(WebTransportTest, PostSendsUrlEncodedFieldsInOrderAndReturnsTheReply) {
    server_.Serve("/api/save", Reply::Json(R"({"status":1})"));
    WebForm form;
    // Added before alpha, so sorted fields would be noticed.
    form.AddField("zeta", "1");
    // The & and = would split the field if they went out unescaped, and the space needs encoding
    // as well.
    form.AddField("alpha", "a b&c=d#e?f");
    // A raw plus sign means a space in this encoding, so it has to be escaped to arrive as a plus.
    form.AddField("sum", "1+1=2");
    // UTF-8 bytes above the ASCII range, which must be escaped byte by byte and arrive unchanged.
    form.AddField("word", "\xC3\xA9t\xC3\xA9");
    form.AddField("empty", "");
    auto op = Run(WebOperation::Post(server_.Url("/api/save"), std::move(form)));

    EXPECT_FALSE(op->HasError()) << op->ErrorText() << " / " << op->ErrorDetail();
    EXPECT_EQ(op->StatusCode(), 200);
    EXPECT_EQ(op->Text(), R"({"status":1})");
    // Response headers are found whatever the case of the name.
    EXPECT_EQ(op->ResponseHeader("content-type"), "application/json");
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(WebTransport::PendingCount(), 0u);

    auto request = server_.Request(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/save");
    EXPECT_THAT(request.Header("Content-Type").value_or(""), StartsWith("application/x-www-form-urlencoded"));
    EXPECT_THAT(request.fields, ElementsAre(Pair("zeta", "1"), Pair("alpha", "a b&c=d#e?f"), Pair("sum", "1+1=2"),
                                            Pair("word", "\xC3\xA9t\xC3\xA9"), Pair("empty", "")));
}

TEST_F(WebTransportTest, MultipartCarriesTheTextFieldsAndTheFileInOrder) {
    server_.Serve("/upload", Reply::Json("{}"));
    // Contains a zero byte, which would cut a C string short, and a line break followed by two
    // dashes, which is how a multipart boundary begins. The content must come through whole all
    // the same.
    const std::vector<std::uint8_t> bytes{0x89, 'P', 'N', 'G', 0x00, 0xFF, '\r', '\n', '-', '-'};
    WebForm form;
    // Adding binary data is what turns the form from url-encoded into multipart.
    form.AddBinaryData("file", bytes, "avatar.png", "image/png");
    form.AddField("name", "Ruby");
    form.AddField("note", "two words");
    auto op = Run(WebOperation::Post(server_.Url("/upload"), std::move(form)));

    EXPECT_FALSE(op->HasError()) << op->ErrorText();
    EXPECT_EQ(op->Text(), "{}");
    auto request = server_.Request(0);
    EXPECT_THAT(request.Header("Content-Type").value_or(""), StartsWith("multipart/form-data; boundary="));
    EXPECT_THAT(request.fields, ElementsAre(Pair("name", "Ruby"), Pair("note", "two words")));
    ASSERT_EQ(request.files.size(), 1u);
    const auto& file = request.files[0];
    EXPECT_EQ(file.name, "file");
    EXPECT_EQ(file.fileName, "avatar.png");
    EXPECT_EQ(file.contentType, "image/png");
    EXPECT_EQ(file.content, std::string(bytes.begin(), bytes.end()));
}

TEST_F(WebTransportTest, FileWithoutContentTypeGetsTheDefault) {
    WebForm form;
    form.AddField("id", "7");
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    form.AddBinaryData("file", bytes, "blob");
    // No reply is set up for this path, as only the request that arrived matters here.
    Run(WebOperation::Post(server_.Url("/upload"), std::move(form)));

    auto request = server_.Request(0);
    const auto* file = request.File("file");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->fileName, "blob");
    EXPECT_EQ(file->contentType, "application/octet-stream");
    EXPECT_EQ(file->content, "\x01\x02\x03");
}

TEST_F(WebTransportTest, GetSendsItsHeadersAndQueryAndReadsTheReplyHeaders) {
    server_.Serve("/promo/click", Reply::Text("ok").Header("X-Served-By", "test"));
    auto op = WebOperation::Get(server_.Url("/promo/click?campaign=spring&id=42"));
    op->SetRequestHeader("X-Token", "abc");
    op->SetRequestHeader("Accept", "application/json");
    // Header names compare without regard to case, so this replaces the first value instead of
    // sending a second header.
    op->SetRequestHeader("x-token", "def"); // the same header, set again
    Run(op);

    EXPECT_FALSE(op->HasError());
    EXPECT_EQ(op->Text(), "ok");
    EXPECT_EQ(op->ResponseHeader("x-served-by"), "test");
    auto request = server_.Request(0);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/promo/click");
    EXPECT_EQ(request.query, "campaign=spring&id=42");
    EXPECT_EQ(request.Header("X-Token"), "def");
    EXPECT_EQ(request.Header("Accept"), "application/json");
}

TEST_F(WebTransportTest, FollowsRedirectsButOnlyToTheWeb) {
    server_.Serve("/old", Reply::Status(302).Header("Location", "/new"));
    server_.Serve("/new", Reply::Text("moved here").Header("X-Final", "yes"));
    server_.Serve("/escape", Reply::Status(302).Header("Location", "file:///etc/hostname"));

    auto moved = Run(WebOperation::Get(server_.Url("/old")));
    EXPECT_FALSE(moved->HasError());
    EXPECT_EQ(moved->Text(), "moved here");
    EXPECT_EQ(moved->ResponseHeader("X-Final"), "yes");
    // Only the headers of the final reply are kept; those of the redirect itself are gone.
    EXPECT_EQ(moved->ResponseHeader("Location"), std::nullopt);

    // The file scheme is refused both as a redirect target and as the address asked for directly.
    // Otherwise a server could make the client read local files.
    for (const std::string& url : {server_.Url("/escape"), std::string("file:///etc/hostname")}) {
        auto op = Run(WebOperation::Get(url));
        EXPECT_TRUE(op->IsNetworkError()) << url;
        EXPECT_EQ(op->ErrorKind(), WebErrorKind::Other) << url;
        EXPECT_EQ(op->Text(), "") << url;
    }
}

TEST_F(WebTransportTest, HttpErrorStatusGivesItsReasonPhraseAndKeepsTheBody) {
    struct Case {
        int status;
        const char* text;
    };
    for (const Case& c : {Case{413, "413 Payload Too Large"}, Case{404, "404 Not Found"},
                          Case{500, "500 Internal Server Error"}, Case{401, "401 Unauthorized"}}) {
        // Queues one reply for the single request made in this round.
        server_.Enqueue(Reply::Json(R"({"error":true})", c.status));
        WebForm form;
        form.AddField("k", "v");
        auto op = Run(WebOperation::Post(server_.Url("/fail"), std::move(form)));
        EXPECT_TRUE(op->IsHttpError()) << c.status;
        // The server did answer, so this is an HTTP error and not a network error. The body stays
        // readable, since servers often explain the failure there.
        EXPECT_FALSE(op->IsNetworkError()) << c.status;
        EXPECT_EQ(op->ErrorKind(), WebErrorKind::Http);
        EXPECT_EQ(op->StatusCode(), c.status);
        EXPECT_EQ(op->ErrorText(), c.text);
        EXPECT_EQ(op->Text(), R"({"error":true})");
    }
}

TEST(WebErrorsTest, HttpErrorTextPrefersTheTableThenTheServersPhrase) {
    // A known status uses the built-in phrase even if the server sent another, which keeps the
    // text the same across servers.
    EXPECT_EQ(Engine::WebErrors::HttpErrorText(404, "Nope"), "404 Not Found");
    // 599 has no entry in the table, so the server's phrase is used; with no phrase either, the
    // number stands alone.
    EXPECT_EQ(Engine::WebErrors::HttpErrorText(599, "Network Read Timeout"), "599 Network Read Timeout");
    EXPECT_EQ(Engine::WebErrors::HttpErrorText(599), "599");
}

TEST_F(WebTransportTest, DownloadWritesTheBodyToTheFileReplacingAnOlderOne) {
    TempFolder folder;
    auto target = folder.Path() / "bundle.bin";
    // Longer-lived content under the same name, to show that the download replaces it rather than
    // appends.
    WriteFile(target, "older content");
    std::string body(200000, '\0');
    // Since 7 is odd, i * 7 passes through all 256 byte values before it repeats, including zero
    // and line breaks. Any text conversion on the way to disk would alter the body.
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7);
    server_.Serve("/bundle", Reply::Text(body));

    auto op = Run(WebOperation::Download(server_.Url("/bundle"), target));

    EXPECT_FALSE(op->HasError()) << op->ErrorText() << " / " << op->ErrorDetail();
    EXPECT_EQ(ReadFile(target), body);
    // The body went to the file, so it isn't also held in memory as text.
    EXPECT_EQ(op->Text(), "");
    // No partial or temporary file is left beside the target.
    EXPECT_THAT(folder.Entries(), ElementsAre("bundle.bin"));
}

TEST_F(WebTransportTest, FailedDownloadLeavesNoFileAndKeepsAnOlderOne) {
    TempFolder folder;
    server_.Serve("/missing", Reply::Text("not here", 404));

    auto fresh = folder.Path() / "fresh.bin";
    auto notFound = Run(WebOperation::Download(server_.Url("/missing"), fresh));
    EXPECT_EQ(notFound->ErrorText(), "404 Not Found");
    // The body of an error reply goes to the text and not to the target, so an error page can't
    // pass for the downloaded file.
    EXPECT_EQ(notFound->Text(), "not here");
    EXPECT_TRUE(folder.Entries().empty());

    auto kept = folder.Path() / "kept.bin";
    WriteFile(kept, "older content");
    // A port with no listener makes the connection fail at once.
    std::string refusedUrl = "http://127.0.0.1:" + std::to_string(TestServer::ClosedPort()) + "/x";
    auto refused = Run(WebOperation::Download(refusedUrl, kept));
    EXPECT_EQ(refused->ErrorKind(), WebErrorKind::ConnectionRefused);
    // The older file is replaced only by a successful download.
    EXPECT_EQ(ReadFile(kept), "older content");
    EXPECT_THAT(folder.Entries(), ElementsAre("kept.bin"));

    auto nowhere = Run(WebOperation::Download(server_.Url("/missing"), folder.Path() / "no-such-folder" / "f.bin"));
    ExpectNetworkError(*nowhere, WebErrorKind::File, "Cannot write the downloaded file");
    // Still only the 404 request from above: the unwritable target was detected before anything
    // was sent.
    EXPECT_EQ(server_.RequestCount(), 1u);
}

TEST_F(WebTransportTest, NetworkFailuresGiveTheirKindAndText) {
    // Accepts connections only to reset them, which gives a failure different from a refused
    // connection.
    TestSupport::ResettingListener resetting;
    struct Case {
        std::string url;
        WebErrorKind kind;
        const char* text;
    };
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(TestServer::ClosedPort()) + "/x", WebErrorKind::ConnectionRefused,
         "Cannot connect to destination host"},
        // RFC 6761: names under .invalid never resolve, with or without a network.
        {"http://jewel-workshop.invalid/api", WebErrorKind::CannotResolveHost, "Cannot resolve destination host"},
        {resetting.Url("/x"), WebErrorKind::ConnectionReset, "Connection reset"},
    };
    for (const Case& c : cases) {
        auto op = Run(WebOperation::Get(c.url));
        // Set after the run, because the error detail exists only once the operation has
        // completed.
        SCOPED_TRACE(c.url + " / " + op->ErrorDetail());
        ExpectNetworkError(*op, c.kind, c.text);
    }
}

TEST_F(WebTransportTest, TimeOutEndsARequestTheServerNeverAnswers) {
    // The reply is held and not released, so only the time limit can end this request.
    server_.Serve("/slow", Reply::Held());
    WebForm form;
    form.AddField("Fill", "Empty");
    auto op = WebOperation::Post(server_.Url("/slow"), std::move(form));
    op->SetTimeoutMs(300);
    Run(op);

    ExpectNetworkError(*op, WebErrorKind::Timeout, "Request timeout");
    // The request did arrive, so the time ran out while waiting for the answer and not while
    // connecting.
    EXPECT_EQ(server_.RequestCount(), 1u);
}

TEST_F(WebTransportTest, HeldReplyGoesOutOnlyWhenReleased) {
    server_.Serve("/held", Reply::Text("at last").Hold());
    auto op = WebOperation::Get(server_.Url("/held"));
    op->Send();
    // Waits until the server has the request and is holding the reply. Without this, the check
    // below could pass merely because nothing had been sent yet.
    ASSERT_TRUE(TestSupport::PumpWebUntil([this] { return server_.HeldCount() == 1; }));
    WebTransport::Pump();
    EXPECT_FALSE(op->IsDone());

    // The operation was only waiting for this; the same request now completes normally.
    server_.Release();
    ASSERT_TRUE(TestSupport::PumpWebUntilDone(*op));
    EXPECT_FALSE(op->HasError());
    EXPECT_EQ(op->Text(), "at last");
}

TEST_F(WebTransportTest, AbortCompletesAtTheNextPumpOnce) {
    server_.Serve("/held", Reply::Held());
    auto op = WebOperation::Get(server_.Url("/held"));
    op->OnCompleted().Subscribe([this](WebOperation&) { ++completions_; });
    op->Send();
    // Makes sure the abort hits a request in flight, not one still being connected.
    ASSERT_TRUE(TestSupport::PumpWebUntil([this] { return server_.HeldCount() == 1; }));

    op->Abort();
    // Abort only asks for the end. Completion, with its handlers, is left to the pump, so a
    // handler doesn't run inside the caller's Abort.
    EXPECT_FALSE(op->IsDone());
    WebTransport::Pump();
    ExpectNetworkError(*op, WebErrorKind::Aborted, "Request aborted");
    EXPECT_EQ(completions_, 1);

    // On a completed operation both calls have no effect: no second completion and nothing
    // pending.
    op->Abort();
    op->Send();
    WebTransport::Pump();
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(WebTransport::PendingCount(), 0u);
}

TEST_F(WebTransportTest, CompletionHandlersMayThrowOrStartMoreWork) {
    // Captured because an exception from a handler is expected to end up in the log.
    auto capture = Engine::Log::CaptureForTests();
    server_.SetDefault(Reply::Text("fine"));
    std::vector<std::string> order;
    // Declared outside the handler, which assigns it, so the test still holds the operation after
    // the handler has thrown.
    std::shared_ptr<WebOperation> followUp;

    auto throwing = WebOperation::Get(server_.Url("/a"));
    throwing->OnCompleted().Subscribe([&](WebOperation&) {
        order.push_back("a");
        followUp = WebOperation::Get(server_.Url("/c"));
        followUp->OnCompleted().Subscribe([&](WebOperation&) { order.push_back("c"); });
        // Sent from inside a completion handler, so the transport must accept new work while it is
        // delivering completions.
        followUp->Send();
        // Thrown after the new request was sent. The exception must not reach the pump's caller or
        // stop the other completions.
        throw std::runtime_error("handler failed");
    });
    throwing->Send();
    {
        // Nobody keeps this one but the transport.
        auto dropped = WebOperation::Get(server_.Url("/b"));
        // The text is read through the handler's argument, since the local pointer is gone by the
        // time this runs.
        dropped->OnCompleted().Subscribe([&](WebOperation& op) { order.push_back("b:" + op.Text()); });
        dropped->Send();
    }
    ASSERT_TRUE(TestSupport::PumpWebUntil([&] { return order.size() == 3; }));

    // The order is left open because a and b run side by side and either may finish first.
    EXPECT_THAT(order, ::testing::UnorderedElementsAre("a", "b:fine", "c"));
    EXPECT_EQ(capture->Count(Engine::LogType::Exception), 1u);
}

TEST_F(WebTransportTest, ResetForTestsDropsEverythingWithoutCompleting) {
    server_.Serve("/held", Reply::Held());
    auto op = WebOperation::Get(server_.Url("/held"));
    op->OnCompleted().Subscribe([this](WebOperation&) { ++completions_; });
    op->Send();
    // The reset has to deal with a transfer that is really under way.
    ASSERT_TRUE(TestSupport::PumpWebUntil([this] { return server_.HeldCount() == 1; }));
    // Set only to show that the reset clears it as well.
    WebTransport::SetCaFile("/nowhere.pem");

    WebTransport::ResetForTests();

    // The operation is marked done and aborted, so code still holding it doesn't wait forever, but
    // its handlers aren't called.
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->ErrorKind(), WebErrorKind::Aborted);
    EXPECT_EQ(WebTransport::PendingCount(), 0u);
    EXPECT_EQ(WebTransport::CaFile(), std::nullopt);
    // A later pump must not deliver the dropped completion after all.
    WebTransport::Pump();
    EXPECT_EQ(completions_, 0);
}

TEST_F(WebTransportTest, ABodyBeyondTheLimitFailsWhileADownloadToAFileStreamsOn) {
    // A small limit keeps the bodies small: 4096 bytes pass and 4097 don't.
    Engine::Settings::Set(WebOperation::kMaxResponseBytesSetting, "4096");
    // Exactly at the limit, which is still allowed.
    server_.Serve("/exact", Reply::Text(std::string(4096, 'a')));
    server_.Serve("/declared", Reply::Text(std::string(4097, 'b')));
    // This body has no end, so waiting for it to finish before measuring would hang. The count has
    // to be checked while data arrives.
    server_.Serve("/endless", Reply::Endless(std::string(16384, 'c')));
    server_.Serve("/error-page", Reply::Endless(std::string(16384, 'd')));
    server_.Serve("/file", Reply::Text(std::string(100000, 'e')));

    auto exact = Run(WebOperation::Get(server_.Url("/exact")));
    EXPECT_FALSE(exact->HasError()) << exact->ErrorDetail();
    EXPECT_EQ(exact->Text().size(), 4096u);

    for (const char* path : {"/declared", "/endless"}) {
        auto op = Run(WebOperation::Get(server_.Url(path)));
        SCOPED_TRACE(std::string(path) + " / " + op->ErrorDetail());
        EXPECT_EQ(op->ErrorKind(), WebErrorKind::TooLarge);
        EXPECT_EQ(op->ErrorText(), "Response larger than the max-response-bytes limit");
        // The part received before the limit was hit is discarded and not handed out as if it were
        // complete.
        EXPECT_EQ(op->Text(), "");
    }

    TempFolder folder;
    // 100000 bytes are far over the limit, yet allowed, because the limit is on what is held in
    // memory and a download streams to disk.
    auto download = Run(WebOperation::Download(server_.Url("/file"), folder.Path() / "big.bin"));
    EXPECT_FALSE(download->HasError()) << download->ErrorDetail();
    EXPECT_EQ(ReadFile(folder.Path() / "big.bin"), std::string(100000, 'e'));
}

TEST_F(WebTransportTest, TheDefaultTimeOutEndsTransfersThatStallOrTrickle) {
    // Each trickled byte arrives well inside any idle limit: only a limit on the whole transfer ends it.
    Engine::Settings::Set(WebOperation::kTimeoutSetting, "600");
    server_.Serve("/stalled", Reply::Stalled());
    server_.Serve("/trickle", Reply::Trickle(std::chrono::milliseconds(200)));

    TempFolder folder;
    // Get, download and post are each tried against both servers' behaviours, as the default limit
    // has to reach all three.
    for (const char* path : {"/stalled", "/trickle"}) {
        SCOPED_TRACE(path);
        auto get = Run(WebOperation::Get(server_.Url(path)));
        EXPECT_EQ(get->ErrorKind(), WebErrorKind::Timeout);
        EXPECT_EQ(get->ErrorText(), "Request timeout");
        auto download = Run(WebOperation::Download(server_.Url(path), folder.Path() / "f.bin"));
        EXPECT_EQ(download->ErrorKind(), WebErrorKind::Timeout);
        WebForm form;
        form.AddField("Fill", "Empty");
        auto post = Run(WebOperation::Post(server_.Url(path), std::move(form)));
        EXPECT_EQ(post->ErrorKind(), WebErrorKind::Timeout);
    }
    // The timed-out downloads left neither the target nor a partial file.
    EXPECT_TRUE(folder.Entries().empty());

    // The caller's own limit wins over the setting.
    Engine::Settings::Set(WebOperation::kTimeoutSetting, "60000");
    // The setting now allows 60000 ms, so a prompt end can come only from the 300 ms set on this
    // operation.
    auto own = WebOperation::Get(server_.Url("/trickle"));
    own->SetTimeoutMs(300);
    Run(own);
    EXPECT_EQ(own->ErrorKind(), WebErrorKind::Timeout);
}

// Inherits the plain server as well, so a test can send traffic between an https and an http
// address.
class WebTransportTlsTest : public WebTransportTest {
protected:
    TestServer tlsServer_{TestServer::Options{.tls = true}};
};

TEST_F(WebTransportTlsTest, TrustsTheFixtureCertificateOnlyWhenGivenItsCa) {
    tlsServer_.SetDefault(Reply::Json(R"({"secure":true})"));
    const std::string localhostUrl = "https://localhost:" + std::to_string(tlsServer_.Port()) + "/ping";

    // No CA file is given yet, so the fixture's certificate isn't accepted and the handshake
    // fails.
    auto untrusted = Run(WebOperation::Get(tlsServer_.Url("/ping")));
    ExpectNetworkError(*untrusted, WebErrorKind::Tls, "Secure connection failed");

    WebTransport::SetCaFile(tlsServer_.CaFile());
    // The certificate must match both names by which the server is reached: the one in its own URL
    // and localhost.
    for (const std::string& url : {tlsServer_.Url("/ping"), localhostUrl}) {
        auto trusted = Run(WebOperation::Get(url));
        EXPECT_FALSE(trusted->HasError()) << url << ": " << trusted->ErrorDetail();
        EXPECT_EQ(trusted->Text(), R"({"secure":true})");
    }

    // Cleared first, so that the next request can get its CA only from the environment variable.
    WebTransport::SetCaFile(std::nullopt);
    ::setenv("JEWEL_CA_FILE", tlsServer_.CaFile().c_str(), 1);
    auto fromEnvironment = Run(WebOperation::Get(tlsServer_.Url("/ping")));
    ::unsetenv("JEWEL_CA_FILE");
    EXPECT_FALSE(fromEnvironment->HasError()) << fromEnvironment->ErrorDetail();
    // The untrusted attempt never got past the handshake.
    EXPECT_EQ(tlsServer_.RequestCount(), 3u);
}

// A 307 or 308 repeats the request with its method and body, so following one to http would send
// the login form unencrypted. A 302 usually becomes a plain GET but is refused all the same.
TEST_F(WebTransportTlsTest, ARedirectFromHttpsToHttpIsRefusedBeforeAnythingIsSentInClear) {
    WebTransport::SetCaFile(tlsServer_.CaFile());
    // The plain server would answer with success, so a redirect that was followed would be obvious
    // in the result.
    server_.SetDefault(Reply::Json(R"({"status":1,"plain":true})"));
    tlsServer_.Serve("/hop", Reply::Status(307).Header("Location", tlsServer_.Url("/ping")));
    tlsServer_.Serve("/ping", Reply::Json(R"({"secure":true})"));

    for (int status : {302, 307, 308}) {
        SCOPED_TRACE(status);
        tlsServer_.Serve("/login", Reply::Status(status).Header("Location", server_.Url("/login")));
        WebForm form;
        form.AddField("mail", "ann@example.com");
        form.AddField("password", "secret");
        auto post = Run(WebOperation::Post(tlsServer_.Url("/login"), std::move(form)));
        EXPECT_TRUE(post->IsNetworkError());
        EXPECT_EQ(post->ErrorKind(), WebErrorKind::InsecureRedirect);
        EXPECT_EQ(post->ErrorText(), "Redirect from https to an insecure address refused");
        EXPECT_EQ(post->Text(), "");
        // The rule doesn't depend on a body: a GET is refused in the same way.
        auto get = Run(WebOperation::Get(tlsServer_.Url("/login")));
        EXPECT_EQ(get->ErrorKind(), WebErrorKind::InsecureRedirect);
    }
    // Counted at the receiving end: the refusal came before any request was made, not after the
    // reply.
    EXPECT_EQ(server_.RequestCount(), 0u);

    // The same kind of redirect from https to https is followed, so it is the loss of encryption
    // that is refused, not the 307.
    auto secure = Run(WebOperation::Get(tlsServer_.Url("/hop")));
    EXPECT_FALSE(secure->HasError()) << secure->ErrorDetail();
    EXPECT_EQ(secure->Text(), R"({"secure":true})");
}

} // namespace
