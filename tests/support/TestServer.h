#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TestSupport {

using NameValue = std::pair<std::string, std::string>;

// The file part of a multipart request.
struct RecordedFile {
    std::string name;        // the form field's name
    std::string fileName;
    std::string contentType;
    std::string content;
};

// One request as the server received it.
struct RecordedRequest {
    std::string method;
    std::string path;   // decoded, without the query
    std::string query;  // raw, without the "?"
    std::vector<NameValue> headers;
    std::string body;   // raw; empty for multipart requests, whose parts are below
    // Form fields in the order sent: URL-encoded fields (decoded) or the text parts of a multipart form.
    std::vector<NameValue> fields;
    std::vector<RecordedFile> files;

    // Case-insensitive header lookup; the first of that name.
    std::optional<std::string> Header(std::string_view name) const;
    std::optional<std::string> Field(std::string_view name) const;
    std::vector<std::string> FieldNames() const;
    const RecordedFile* File(std::string_view name) const;
    // Decoded query parameters in order.
    std::vector<NameValue> QueryParameters() const;
};

// What the server answers. Build with the helpers: Reply::Json("{}"), Reply::Text("x", 404).Delay(...).
struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::vector<NameValue> headers;
    std::chrono::milliseconds delay{0};
    bool held = false; // no answer until TestServer::Release()
    // A chunked body that never ends: `body` sent again and again, the next piece after `every` (none: at once),
    // until the client leaves or the server stops. With an empty body, the headers go out and then nothing.
    bool endless = false;
    std::chrono::milliseconds every{0};

    static Reply Json(std::string body, int status = 200);
    static Reply Text(std::string body, int status = 200);
    static Reply Status(int status);
    // Answers nothing until released (or until the server stops).
    static Reply Held();
    // Endless chunked bodies: `piece` without pause; one byte each `every`; the headers, then silence.
    static Reply Endless(std::string piece);
    static Reply Trickle(std::chrono::milliseconds every);
    static Reply Stalled();

    Reply& Delay(std::chrono::milliseconds value);
    Reply& Hold();
    Reply& Header(std::string name, std::string value);
};

// A small HTTP/1.1 server on 127.0.0.1 with an ephemeral port, running from construction to destruction (or
// Stop). It records every request and answers from a script: first a reply queued for the path, then a reply
// queued for any path, then the standing reply of the path, then the default (404 unless set). Thread-safe.
// With tls set, it serves HTTPS with a fresh self-signed certificate whose PEM file is CaFile().
class TestServer {
public:
    struct Options {
        bool tls = false;
    };

    TestServer();
    explicit TestServer(Options options);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int Port() const;
    // "http://127.0.0.1:<port>" (https with tls).
    std::string BaseUrl() const;
    // BaseUrl() + path; path starts with "/".
    std::string Url(std::string_view path) const;
    // The certificate to trust for a TLS server; empty otherwise.
    const std::string& CaFile() const;

    // Answers every request to `path` with `reply` (until replaced).
    void Serve(std::string path, Reply reply);
    // Answers the next request to `path` (once).
    void Enqueue(std::string path, Reply reply);
    // Answers the next request to any path that has nothing queued of its own (once).
    void Enqueue(Reply reply);
    void SetDefault(Reply reply);

    // Lets every reply held so far go out.
    void Release();
    // Requests currently held back.
    std::size_t HeldCount() const;

    std::size_t RequestCount() const;
    std::vector<RecordedRequest> Requests() const;
    // A copy of request `index` (in order of arrival); throws when there is none.
    RecordedRequest Request(std::size_t index) const;
    // Waits until at least `count` requests arrived; false when the time ran out first.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;
    void ClearRequests();

    // Releases held replies, stops serving and joins the server's threads. The destructor calls it.
    void Stop();

    // A loopback port on which nothing listens (taken from the system, then closed): connecting is refused.
    static int ClosedPort();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace TestSupport
