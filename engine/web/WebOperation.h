#pragma once

#include "engine/core/Event.h"
#include "engine/web/WebErrors.h"
#include "engine/web/WebForm.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class WebTransport;

// One HTTP transfer: built, optionally given headers and a time-out, then sent through the web transport.
// It completes inside WebTransport::Pump(), on the main thread: the done flag, the result and the completion
// event all change there together. Main-thread use only.
class WebOperation : public std::enable_shared_from_this<WebOperation> {
public:
    enum class Method { Get, Post };
    using Header = std::pair<std::string, std::string>;

    static std::shared_ptr<WebOperation> Get(std::string url);
    static std::shared_ptr<WebOperation> Post(std::string url, WebForm form);
    // A GET whose body goes straight to `target`: written to a temporary file beside it and moved into place
    // only when the transfer succeeds, so a failure leaves no file (and an older file untouched).
    static std::shared_ptr<WebOperation> Download(std::string url, std::filesystem::path target);

    ~WebOperation();
    WebOperation(const WebOperation&) = delete;
    WebOperation& operator=(const WebOperation&) = delete;

    // Before Send. Setting a header again replaces it (names compare case-insensitively).
    void SetRequestHeader(std::string name, std::string value);
    // The whole transfer's limit in milliseconds (it counts a trickling reply too); 0 or less means none.
    // Unset, the setting kTimeoutSetting applies (default 5000).
    void SetTimeoutMs(std::int64_t milliseconds);

    // Settings read when a transfer starts: the time-out of a transfer whose caller set none, and the most
    // bytes a reply body may take in memory (beyond it the transfer fails as TooLarge; a download's file is
    // not bound, only an error page kept as its body).
    static constexpr std::string_view kTimeoutSetting = "web-timeout";
    static constexpr std::string_view kMaxResponseBytesSetting = "max-response-bytes";
    static constexpr std::int32_t kDefaultTimeoutMs = 5000;
    static constexpr std::int32_t kDefaultMaxResponseBytes = 64 * 1024 * 1024;

    // Hands the operation to the transport, which keeps it alive until it completes. A second call does nothing.
    void Send();
    // Ends the transfer at once; the operation completes as aborted at the next Pump. Does nothing once done.
    void Abort();

    const std::string& Url() const { return url_; }
    Method GetMethod() const { return method_; }
    const WebForm& Form() const { return form_; }
    const std::vector<Header>& RequestHeaders() const { return requestHeaders_; }
    // The caller's time-out; none when it set none (the setting's then applies).
    std::optional<std::int64_t> TimeoutMs() const { return timeoutMs_; }
    const std::filesystem::path& DownloadPath() const { return downloadPath_; }

    bool IsSent() const { return sent_; }
    bool IsDone() const { return done_; }
    // No answer: the name, the connection, the time-out, TLS, an abort or the download file failed.
    bool IsNetworkError() const { return errorKind_ != WebErrorKind::None && errorKind_ != WebErrorKind::Http; }
    // An answer with a status of 400 or more.
    bool IsHttpError() const { return errorKind_ == WebErrorKind::Http; }
    bool HasError() const { return errorKind_ != WebErrorKind::None; }
    WebErrorKind ErrorKind() const { return errorKind_; }
    // Empty when there is no error; otherwise one of WebErrors' texts, or "404 Not Found" for an HTTP error.
    const std::string& ErrorText() const { return errorText_; }
    // The client library's own words about a network error, for logs.
    const std::string& ErrorDetail() const { return errorDetail_; }

    // 0 when no answer was received.
    long StatusCode() const { return statusCode_; }
    // The reply body (for a download, only the body of an HTTP error reply; the rest went to the file).
    const std::string& Text() const { return body_; }
    std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
    }
    // The final reply's headers, in the order received.
    const std::vector<Header>& ResponseHeaders() const { return responseHeaders_; }
    // Case-insensitive; the first header of that name.
    std::optional<std::string> ResponseHeader(std::string_view name) const;

    // Raised once, inside Pump, when the operation is done (not after ResetForTests).
    Event<WebOperation&>& OnCompleted() { return completed_; }

private:
    friend class WebTransport;
    struct Transfer;

    WebOperation(Method method, std::string url);

    // Called by the transport.
    void* BeginTransfer(const std::optional<std::string>& caFile); // the easy handle, or null when setup failed
    void* EasyHandle() const;
    void FinishTransfer(int curlCode);
    void MarkAborted();
    void RaiseCompleted();

    void ReleaseTransfer(bool keepDownload);

    void OnHeaderLine(std::string_view line);
    bool OnBody(const char* data, std::size_t size);
    void SetError(WebErrorKind kind, std::string detail);

    static std::size_t WriteCallback(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t HeaderCallback(char* data, std::size_t size, std::size_t count, void* self);

    Method method_;
    std::string url_;
    WebForm form_;
    std::vector<Header> requestHeaders_;
    std::optional<std::int64_t> timeoutMs_;
    std::filesystem::path downloadPath_;

    bool sent_ = false;
    bool settled_ = false; // the result is final; done_ follows inside Pump
    bool done_ = false;
    WebErrorKind errorKind_ = WebErrorKind::None;
    std::string errorText_;
    std::string errorDetail_;
    long statusCode_ = 0;
    std::string statusReason_;
    std::string body_;
    std::vector<Header> responseHeaders_;

    std::unique_ptr<Transfer> transfer_;
    Event<WebOperation&> completed_;
};

} // namespace Engine
