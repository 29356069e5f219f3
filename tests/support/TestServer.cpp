/*
 * Runs an httplib server on a loopback port and answers from replies that a test scripts
 * beforehand. The route handlers lead to Impl::Handle, which records the request, picks its reply
 * with NextReply, waits if the reply is held or delayed, and then fills in the response. Endless
 * bodies are produced afterwards, piece by piece, by WriteEndlessPiece. The test's thread and the
 * server's threads share the script, the records and the stop flag under one mutex, and one
 * condition variable announces arrivals, releases and the stop.
 */
#include "tests/support/TestServer.h"

#include "tests/support/TestCertificate.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace TestSupport {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: tolower is undefined for negative char values other than EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns "a+b%2Fc" into "a b/c". A percent sign without two hex digits after it is kept as it is,
// so "100%" and "%zz" come out unchanged.
std::string FormDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// Splits before decoding, so an encoded "&" or "=" stays part of its name or value. Empty pairs
// are skipped and only the first "=" separates: "a=1&&b&c=x=y" gives (a, 1), (b, empty) and (c,
// x=y). Order and duplicates are kept.
std::vector<NameValue> ParsePairs(std::string_view text) {
    std::vector<NameValue> pairs;
    while (!text.empty()) {
        auto amp = text.find('&');
        std::string_view pair = text.substr(0, amp);
        if (!pair.empty()) {
            auto eq = pair.find('=');
            if (eq == std::string_view::npos) {
                pairs.emplace_back(FormDecode(pair), std::string());
            } else {
                pairs.emplace_back(FormDecode(pair.substr(0, eq)), FormDecode(pair.substr(eq + 1)));
            }
        }
        if (amp == std::string_view::npos) break;
        text.remove_prefix(amp + 1);
    }
    return pairs;
}

// httplib adds these entries to the request's headers itself; the client did not send them, so
// they are left out of the record.
bool IsPseudoHeader(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

} // namespace

// ---- RecordedRequest

std::optional<std::string> RecordedRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (EqualsIgnoreCase(key, name)) return value;
    }
    return std::nullopt;
}

// Unlike header names, field names are compared exactly; the first of several equal names wins.
std::optional<std::string> RecordedRequest::Field(std::string_view name) const {
    for (const auto& [key, value] : fields) {
        if (key == name) return value;
    }
    return std::nullopt;
}

std::vector<std::string> RecordedRequest::FieldNames() const {
    std::vector<std::string> names;
    for (const auto& field : fields) names.push_back(field.first);
    return names;
}

// The pointer leads into this record's own list, so it is valid only while the record lives and
// its files are not changed. Keep the copy returned by TestServer::Request in a variable before
// calling this on it.
const RecordedFile* RecordedRequest::File(std::string_view name) const {
    for (const auto& file : files) {
        if (file.name == name) return &file;
    }
    return nullptr;
}

std::vector<NameValue> RecordedRequest::QueryParameters() const { return ParsePairs(query); }

// ---- Reply

Reply Reply::Json(std::string body, int status) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.contentType = "application/json";
    return reply;
}

Reply Reply::Text(std::string body, int status) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

Reply Reply::Status(int status) {
    Reply reply;
    reply.status = status;
    return reply;
}

Reply Reply::Held() {
    Reply reply;
    reply.held = true;
    return reply;
}

Reply Reply::Endless(std::string piece) {
    Reply reply;
    reply.endless = true;
    reply.body = std::move(piece);
    return reply;
}

// Reuses the endless body with a single byte as its piece, and the interval becomes the pause
// before each byte.
Reply Reply::Trickle(std::chrono::milliseconds every) {
    Reply reply = Endless("x");
    reply.every = every;
    return reply;
}

// The empty piece is the signal by which WriteEndlessPiece sends nothing and waits for the stop.
Reply Reply::Stalled() { return Endless(std::string()); }

Reply& Reply::Delay(std::chrono::milliseconds value) {
    delay = value;
    return *this;
}

Reply& Reply::Hold() {
    held = true;
    return *this;
}

Reply& Reply::Header(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

// ---- TestServer

struct TestServer::Impl {
    // Declared before the server and therefore destroyed after it, so the PEM files exist as long
    // as the server does.
    std::unique_ptr<TestCertificate> certificate;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    bool tls = false;
    std::string caFile;

    // Guards the members below it. It is mutable, like the condition variable, so that the const
    // queries can lock and wait.
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<RecordedRequest> requests;
    std::map<std::string, std::deque<Reply>> pathQueues;
    std::deque<Reply> queue;
    std::map<std::string, Reply> standing;
    std::optional<Reply> fallback;
    // Counts the calls of Release. A held request waits for this number to change from the value
    // it saw on arrival.
    std::uint64_t releaseGeneration = 0;
    std::size_t held = 0;
    bool stopping = false;

    // The caller must hold the mutex. Queued replies are moved out and so used once, while the
    // standing and default replies are copied and stay. A path whose queue has run empty falls
    // through to the next source.
    Reply NextReply(const std::string& path) {
        auto queued = pathQueues.find(path);
        if (queued != pathQueues.end() && !queued->second.empty()) {
            Reply reply = std::move(queued->second.front());
            queued->second.pop_front();
            return reply;
        }
        if (!queue.empty()) {
            Reply reply = std::move(queue.front());
            queue.pop_front();
            return reply;
        }
        auto it = standing.find(path);
        if (it != standing.end()) return it->second;
        if (fallback) return *fallback;
        return Reply::Text("no reply scripted for " + path, 404);
    }

    // Runs on the server's worker threads, possibly several at once, so the record is built in a
    // local variable and the lock is taken only when it is complete. The reader is null for the
    // route without a body reader; there the body comes from the request itself.
    void Handle(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader* reader) {
        RecordedRequest record;
        record.method = req.method;
        record.path = req.path;
        // The query is cut from the raw target, so it keeps its percent escapes for
        // QueryParameters to decode.
        if (auto mark = req.target.find('?'); mark != std::string::npos) record.query = req.target.substr(mark + 1);
        for (const auto& [name, value] : req.headers) {
            if (!IsPseudoHeader(name)) record.headers.emplace_back(name, value);
        }
        if (reader != nullptr) {
            if (req.is_multipart_form_data()) {
                std::vector<httplib::MultipartFormData> parts;
                (*reader)(
                    [&](const httplib::MultipartFormData& header) {
                        // Opens a new part; the content callback then appends to the latest one,
                        // since a part's content may come in several chunks.
                        parts.push_back(header);
                        return true;
                    },
                    [&](const char* data, std::size_t size) {
                        if (!parts.empty()) parts.back().content.append(data, size);
                        return true;
                    });
                for (auto& part : parts) {
                    // A part with neither a file name nor a content type counts as a text field. A
                    // text part that states its content type is therefore recorded as a file.
                    if (part.filename.empty() && part.content_type.empty()) {
                        record.fields.emplace_back(part.name, std::move(part.content));
                    } else {
                        record.files.push_back({part.name, part.filename, part.content_type, std::move(part.content)});
                    }
                }
            } else {
                (*reader)([&](const char* data, std::size_t size) {
                    record.body.append(data, size);
                    return true;
                });
                // Tests only the start of the value, so a suffix such as "; charset=utf-8" does
                // not prevent the parsing.
                if (record.Header("Content-Type").value_or("").starts_with("application/x-www-form-urlencoded")) {
                    record.fields = ParsePairs(record.body);
                }
            }
        } else {
            record.body = req.body;
        }

        // Choosing the reply and recording the request under one lock keeps the two in step: the
        // order of the records is the order in which queued replies were used. The notification
        // comes before any waiting, so WaitForRequests can return while the reply is still held.
        std::unique_lock lock(mutex);
        Reply reply = NextReply(record.path);
        requests.push_back(std::move(record));
        changed.notify_all();
        if (reply.held) {
            ++held;
            // If this request sees generation 3, the next Release makes it 4 and lets it go. A
            // request arriving after that sees 4 and waits for another Release, so a release never
            // carries over to later requests.
            std::uint64_t generation = releaseGeneration;
            changed.wait(lock, [&] { return stopping || releaseGeneration != generation; });
            --held;
        }
        // The delay starts once a held reply has been released. Waiting on the condition variable
        // instead of sleeping lets Stop cut it short, and both waits give up the mutex so that
        // other requests can proceed.
        if (reply.delay.count() > 0) changed.wait_for(lock, reply.delay, [&] { return stopping; });
        lock.unlock();

        res.status = reply.status;
        for (const auto& [name, value] : reply.headers) res.set_header(name, value);
        if (reply.endless) {
            // The provider runs after this method has returned, so it needs its own copy of the
            // reply.
            res.set_chunked_content_provider(reply.contentType, [this, reply](std::size_t, httplib::DataSink& sink) {
                return WriteEndlessPiece(reply, sink);
            });
        } else {
            res.set_content(reply.body, reply.contentType);
        }
    }

    // One piece of an endless body; false ends the reply (the server stops or the client has gone).
    bool WriteEndlessPiece(const Reply& reply, httplib::DataSink& sink) {
        {
            // The lock ends with this block, before the write, so a client that reads slowly
            // cannot block the other requests or the test's calls.
            std::unique_lock lock(mutex);
            if (reply.body.empty()) {
                changed.wait(lock, [&] { return stopping; });
                return false;
            }
            // The pause comes before each piece, including the first. It ends early when the
            // server stops.
            if (reply.every.count() > 0) changed.wait_for(lock, reply.every, [&] { return stopping; });
            if (stopping) return false;
        }
        // The result is false when the piece cannot be written, which ends the body once the
        // client has gone.
        return sink.write(reply.body.data(), reply.body.size());
    }
};

TestServer::TestServer() : TestServer(Options{}) {}

TestServer::TestServer(Options options) : impl_(std::make_unique<Impl>()) {
    // A client that gives up (a time-out) closes its socket before a held reply is written.
    static const bool sigpipeIgnored = [] {
        std::signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    (void)sigpipeIgnored;

    Impl& impl = *impl_;
    // The certificate has to exist first, because the HTTPS server is built from its certificate
    // and key.
    impl.tls = options.tls;
    if (options.tls) {
        impl.certificate = std::make_unique<TestCertificate>();
        impl.caFile = impl.certificate->CertificateFile();
        impl.server = std::make_unique<httplib::SSLServer>(impl.certificate->Certificate(), impl.certificate->Key());
    } else {
        impl.server = std::make_unique<httplib::Server>();
    }
    if (!impl.server->is_valid()) throw std::runtime_error("test server: cannot set up");

    // One request per connection: a kept-alive connection would hold Stop() for the keep-alive time.
    impl.server->set_keep_alive_max_count(1);
    // The handlers and the thread keep this raw pointer. It stays valid because the Impl is on the
    // heap and Stop joins the thread before it is destroyed.
    Impl* self = &impl;
    auto plain = [self](const httplib::Request& req, httplib::Response& res) { self->Handle(req, res, nullptr); };
    auto withBody = [self](const httplib::Request& req, httplib::Response& res,
                           const httplib::ContentReader& reader) { self->Handle(req, res, &reader); };
    // The patterns match every path, so the script alone decides the answer, including the 404 for
    // a path without a reply.
    impl.server->Get(".*", plain);
    impl.server->Post(".*", withBody);
    impl.server->Put(".*", withBody);
    impl.server->Patch(".*", withBody);
    impl.server->Delete(".*", withBody);

    impl.port = impl.server->bind_to_any_port("127.0.0.1");
    if (impl.port <= 0) throw std::runtime_error("test server: cannot bind");
    // The socket already listens: connections made before the thread runs simply wait in the backlog.
    impl.thread = std::thread([self] { self->server->listen_after_bind(); });
    // The server's stop() does nothing until its listening loop has begun, so a Stop() that came first would
    // leave the thread listening for ever: return only once the loop runs.
    while (!impl.server->is_running()) std::this_thread::yield();
}

TestServer::~TestServer() { Stop(); }

// The flag is set under the mutex so that a handler about to wait cannot miss it. Waiting handlers
// must be woken before the join, which would otherwise wait for them. A second call, such as the
// destructor's after an explicit Stop, finds no thread left to join.
void TestServer::Stop() {
    Impl& impl = *impl_;
    {
        std::lock_guard lock(impl.mutex);
        impl.stopping = true;
    }
    impl.changed.notify_all();
    if (impl.server) impl.server->stop();
    if (impl.thread.joinable()) impl.thread.join();
}

int TestServer::Port() const { return impl_->port; }

std::string TestServer::BaseUrl() const {
    return std::string(impl_->tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(impl_->port);
}

std::string TestServer::Url(std::string_view path) const { return BaseUrl() + std::string(path); }

const std::string& TestServer::CaFile() const { return impl_->caFile; }

void TestServer::Serve(std::string path, Reply reply) {
    std::lock_guard lock(impl_->mutex);
    // Replaces an earlier standing reply for the path; replies still queued are used up first.
    impl_->standing[std::move(path)] = std::move(reply);
}

void TestServer::Enqueue(std::string path, Reply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->pathQueues[std::move(path)].push_back(std::move(reply));
}

void TestServer::Enqueue(Reply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->queue.push_back(std::move(reply));
}

void TestServer::SetDefault(Reply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->fallback = std::move(reply);
}

void TestServer::Release() {
    {
        std::lock_guard lock(impl_->mutex);
        // Only requests already waiting are let go. With none held, the call has no effect on
        // requests that arrive later.
        ++impl_->releaseGeneration;
    }
    impl_->changed.notify_all();
}

std::size_t TestServer::HeldCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->held;
}

std::size_t TestServer::RequestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests.size();
}

// Returns a copy made under the lock, because the list may grow and move its elements while the
// caller reads.
std::vector<RecordedRequest> TestServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

RecordedRequest TestServer::Request(std::size_t index) const {
    std::lock_guard lock(impl_->mutex);
    if (index >= impl_->requests.size()) {
        throw std::out_of_range("test server: no request " + std::to_string(index) + " (received " +
                                std::to_string(impl_->requests.size()) + ")");
    }
    return impl_->requests[index];
}

bool TestServer::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    // Compares with the records currently kept, so after ClearRequests the count starts from zero
    // again. Requests that arrived before the call count too, and the wait then returns at once.
    return impl_->changed.wait_for(lock, timeout, [&] { return impl_->requests.size() >= count; });
}

void TestServer::ClearRequests() {
    // Clears only the records; scripted replies and held requests are not affected.
    std::lock_guard lock(impl_->mutex);
    impl_->requests.clear();
}

int TestServer::ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("closed port: socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose. The socket is bound just to learn the number and never
    // listens.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("closed port: bind");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

} // namespace TestSupport
