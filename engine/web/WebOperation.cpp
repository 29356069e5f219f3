/*
 * Carries one HTTP request through libcurl, from its settings to a stored result. Send hands the
 * operation to WebTransport; BeginTransfer builds the libcurl handle, the callbacks collect
 * headers and body while it runs, and FinishTransfer or MarkAborted turns the outcome into a
 * status or an error. These set settled_ once the result is fixed, while done_ is set later, by
 * RaiseCompleted, just before listeners run. A download is written to a temporary file beside its
 * target and renamed only on success. ReleaseTransfer frees what the transfer owns and is also the
 * destructor's cleanup.
 */
#include "engine/web/WebOperation.h"

#include "engine/settings/Settings.h"
#include "engine/web/WebTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <system_error>
#include <unistd.h>

namespace Engine {

// Everything libcurl needs to stay alive while the transfer runs.
struct WebOperation::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    // CURLOPT_POSTFIELDS keeps only a pointer, so the encoded body has to live as long as the
    // handle.
    std::string postBody;
    // libcurl writes its detailed message here; an empty buffer means there is none, and the
    // general text of the code is used.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::FILE* file = nullptr;
    std::filesystem::path tempPath;
    // libcurl reports any refusal by the write callback as the same CURLE_WRITE_ERROR; this flag
    // and tooLarge tell FinishTransfer which one it was.
    bool writeFailed = false;
    int writeErrno = 0;
    std::size_t maxBodyBytes = 0;
    bool tooLarge = false;
    bool startedSecure = false;
};

namespace {

// Groups libcurl's codes into the kinds callers tell apart. File, size and redirect failures are
// not mapped here, because FinishTransfer recognises them first with the help of the transfer's
// flags.
WebErrorKind KindOf(CURLcode code) {
    switch (code) {
    case CURLE_OK: return WebErrorKind::None;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return WebErrorKind::CannotResolveHost;
    case CURLE_OPERATION_TIMEDOUT: return WebErrorKind::Timeout;
    case CURLE_COULDNT_CONNECT: return WebErrorKind::ConnectionRefused;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING: return WebErrorKind::ConnectionReset;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
    case CURLE_USE_SSL_FAILED: return WebErrorKind::Tls;
    default: return WebErrorKind::Other;
    }
}

// Returns a copy, so the result outlives the libcurl buffer that the header text points into.
std::string Trim(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// Folds ASCII letters only, whatever the locale, which is what header names and URL schemes need.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto la = static_cast<unsigned char>(a[i]);
        auto lb = static_cast<unsigned char>(b[i]);
        if (la >= 'A' && la <= 'Z') la = static_cast<unsigned char>(la - 'A' + 'a');
        if (lb >= 'A' && lb <= 'Z') lb = static_cast<unsigned char>(lb - 'A' + 'a');
        if (la != lb) return false;
    }
    return true;
}

bool StartsSecure(std::string_view url) { return url.size() >= 8 && EqualsIgnoreCase(url.substr(0, 8), "https://"); }

} // namespace

std::shared_ptr<WebOperation> WebOperation::Get(std::string url) {
    return std::shared_ptr<WebOperation>(new WebOperation(Method::Get, std::move(url)));
}

std::shared_ptr<WebOperation> WebOperation::Post(std::string url, WebForm form) {
    auto op = std::shared_ptr<WebOperation>(new WebOperation(Method::Post, std::move(url)));
    op->form_ = std::move(form);
    return op;
}

// A download is a GET with a target path; with an empty path it would behave like Get and keep the
// reply in memory.
std::shared_ptr<WebOperation> WebOperation::Download(std::string url, std::filesystem::path target) {
    auto op = std::shared_ptr<WebOperation>(new WebOperation(Method::Get, std::move(url)));
    op->downloadPath_ = std::move(target);
    return op;
}

WebOperation::WebOperation(Method method, std::string url) : method_(method), url_(std::move(url)) {}

WebOperation::~WebOperation() { ReleaseTransfer(false); }

void WebOperation::SetRequestHeader(std::string name, std::string value) {
    for (auto& header : requestHeaders_) {
        // Replaces the value in place, so a name is sent once, in the position and spelling it was
        // first given.
        if (EqualsIgnoreCase(header.first, name)) {
            header.second = std::move(value);
            return;
        }
    }
    requestHeaders_.emplace_back(std::move(name), std::move(value));
}

void WebOperation::SetTimeoutMs(std::int64_t milliseconds) { timeoutMs_ = std::max<std::int64_t>(milliseconds, 0); }

void WebOperation::Send() {
    // An operation is sent at most once, and one that was settled before sending never starts.
    if (sent_ || settled_) return;
    sent_ = true;
    // shared_from_this needs an owning shared_ptr, which the factory functions above provide.
    WebTransport::Start(shared_from_this());
}

void WebOperation::Abort() {
    if (settled_) return;
    WebTransport::Cancel(shared_from_this());
}

std::optional<std::string> WebOperation::ResponseHeader(std::string_view name) const {
    for (const auto& header : responseHeaders_) {
        // When a header occurs more than once, the first one received is returned.
        if (EqualsIgnoreCase(header.first, name)) return header.second;
    }
    return std::nullopt;
}

void* WebOperation::EasyHandle() const { return transfer_ ? transfer_->easy : nullptr; }

// Builds the easy handle and everything it points to. On failure it returns null with the error
// set and the operation settled, so there is no transfer to finish; on success the handle stays
// owned by transfer_.
void* WebOperation::BeginTransfer(const std::optional<std::string>& caFile) {
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    if (transfer->easy == nullptr) {
        SetError(WebErrorKind::Other, "cannot create a transfer");
        settled_ = true;
        return nullptr;
    }
    transfer_ = std::move(transfer);
    Transfer& t = *transfer_;
    CURL* easy = t.easy;

    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    // Lets code that holds only the handle find its operation again. This and the callback data
    // are raw pointers, so the operation must outlive the handle.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    // Keeps libcurl from using signals for its timeouts, which is unsuitable in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebOperation::WriteCallback);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebOperation::HeaderCallback);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    // Only the web: a redirect must not lead to file:// or any other scheme libcurl knows. What starts on https
    // stays on it: libcurl refuses the redirect before it connects, so nothing is re-sent in clear.
    t.startedSecure = StartsSecure(url_);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, t.startedSecure ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // An eleventh redirect ends the transfer with an error, which KindOf reports as Other.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes libcurl require that the certificate names the host, beyond being signed
    // by a known authority.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (caFile && !caFile->empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile->c_str());
    // The whole transfer's limit, so a server that stalls or trickles cannot keep it (and its caller) pending.
    const std::int64_t timeout = timeoutMs_ ? *timeoutMs_ : Settings::GetInt(kTimeoutSetting, kDefaultTimeoutMs);
    // Zero means no limit. A zero set on the operation itself also overrides the setting, because
    // only an unset timeout falls back to it.
    if (timeout > 0) {
        // libcurl reads a long here, which has 32 bits on some platforms, so larger timeouts are
        // capped instead of being cut off.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::min<std::int64_t>(timeout, LONG_MAX)));
    }
    // At least 1, because libcurl takes a maximum file size of 0 as no limit.
    t.maxBodyBytes = static_cast<std::size_t>(
        std::max<std::int32_t>(Settings::GetInt(kMaxResponseBytesSetting, kDefaultMaxResponseBytes), 1));
    // A declared length over the limit is refused before any of the body arrives; a chunked body is counted.
    if (downloadPath_.empty())
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBodyBytes));

    bool expectSet = false;
    for (const auto& [name, value] : requestHeaders_) {
        if (EqualsIgnoreCase(name, "Expect")) expectSet = true;
        // libcurl drops "Name:" with nothing after it; "Name;" sends the header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        // curl_slist_append copies the text, so the local line may go out of scope.
        t.headers = curl_slist_append(t.headers, line.c_str());
    }

    if (method_ == Method::Post) {
        // Without this libcurl waits for a "100 Continue" before sending larger bodies.
        if (!expectSet) t.headers = curl_slist_append(t.headers, "Expect:");
        if (form_.IsMultipart()) {
            t.mime = curl_mime_init(easy);
            for (const auto& part : form_.Parts()) {
                curl_mimepart* mimePart = curl_mime_addpart(t.mime);
                curl_mime_name(mimePart, part.name.c_str());
                // The explicit size lets file bytes contain zeros; libcurl copies the data into
                // the part.
                curl_mime_data(mimePart, part.data.data(), part.data.size());
                if (part.isFile) {
                    curl_mime_filename(mimePart, part.fileName.c_str());
                    curl_mime_type(mimePart, part.mimeType ? part.mimeType->c_str() : "application/octet-stream");
                }
            }
            curl_easy_setopt(easy, CURLOPT_MIMEPOST, t.mime);
        } else {
            t.postBody = form_.UrlEncoded();
            // The size is given explicitly, so libcurl does not measure the body with strlen.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.postBody.c_str());
        }
    }
    if (t.headers != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);

    if (!downloadPath_.empty()) {
        // A unique name beside the target, created by us alone, so the final rename stays on one file system.
        std::string pattern = downloadPath_.string() + ".partXXXXXX";
        // mkstemp replaces the six X characters in place, so pattern holds the real file name
        // afterwards.
        int fd = ::mkstemp(pattern.data());
        if (fd < 0 || (t.file = ::fdopen(fd, "wb")) == nullptr) {
            // Saved at once, because the cleanup calls below can overwrite errno.
            int error = errno;
            if (fd >= 0) {
                ::close(fd);
                // tempPath is not set yet, so ReleaseTransfer would not know about this file.
                std::filesystem::remove(pattern);
            }
            ReleaseTransfer(false);
            SetError(WebErrorKind::File, std::system_category().message(error));
            settled_ = true;
            return nullptr;
        }
        t.tempPath = pattern;
    }
    return easy;
}

// Needs a live transfer_, since the status code and the error texts are read from it before it is
// released.
void WebOperation::FinishTransfer(int curlCode) {
    auto code = static_cast<CURLcode>(curlCode);
    curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &statusCode_);
    if (code == CURLE_OK) {
        // To libcurl an answer of 404 is a successful transfer, so HTTP errors are recognised by
        // status here and the error page stays readable as the body.
        if (statusCode_ >= 400) {
            errorKind_ = WebErrorKind::Http;
            errorText_ = WebErrors::HttpErrorText(statusCode_, statusReason_);
        }
    } else if (code == CURLE_WRITE_ERROR && transfer_->writeFailed) {
        SetError(WebErrorKind::File, std::system_category().message(transfer_->writeErrno));
    } else if (code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && transfer_->tooLarge)) {
        // A part of an oversized reply is dropped, so that callers cannot take it for the whole.
        body_.clear();
        SetError(WebErrorKind::TooLarge, "more than " + std::to_string(transfer_->maxBodyBytes) + " bytes");
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL && transfer_->startedSecure) {
        SetError(WebErrorKind::InsecureRedirect,
                 transfer_->errorBuffer[0] != '\0' ? transfer_->errorBuffer : curl_easy_strerror(code));
    } else {
        SetError(KindOf(code), transfer_->errorBuffer[0] != '\0' ? transfer_->errorBuffer : curl_easy_strerror(code));
    }
    // Comes after the error is decided, as only a transfer without one keeps its file, and before
    // settling, because closing or renaming the file can still fail and set an error.
    ReleaseTransfer(!HasError());
    settled_ = true;
}

void WebOperation::MarkAborted() {
    ReleaseTransfer(false);
    SetError(WebErrorKind::Aborted, {});
    settled_ = true;
}

void WebOperation::RaiseCompleted() {
    // Set before the event, so that listeners find the operation done.
    done_ = true;
    completed_.Raise(*this);
}

// Frees the transfer and, when keepDownload is true, moves the temporary file to its target;
// otherwise the file is deleted. A second call finds transfer_ empty and does nothing.
void WebOperation::ReleaseTransfer(bool keepDownload) {
    if (!transfer_) return;
    Transfer& t = *transfer_;
    // The handle goes first, because it still refers to the form and the header list freed after
    // it.
    if (t.easy != nullptr) curl_easy_cleanup(t.easy);
    if (t.mime != nullptr) curl_mime_free(t.mime);
    if (t.headers != nullptr) curl_slist_free_all(t.headers);
    if (t.file != nullptr) {
        // Closing flushes the buffered bytes, so a full disk may show only here; a failed close
        // counts as a failed download.
        bool written = std::fclose(t.file) == 0;
        std::error_code ignored;
        if (keepDownload && written) {
            std::error_code renameError;
            // On POSIX systems the rename replaces an existing target in one step, so a reader
            // sees the old file or the complete new one.
            std::filesystem::rename(t.tempPath, downloadPath_, renameError);
            if (renameError) {
                std::filesystem::remove(t.tempPath, ignored);
                SetError(WebErrorKind::File, renameError.message());
            }
        } else {
            std::filesystem::remove(t.tempPath, ignored);
            if (keepDownload) SetError(WebErrorKind::File, "cannot finish writing the file");
        }
    }
    transfer_.reset();
}

void WebOperation::SetError(WebErrorKind kind, std::string detail) {
    errorKind_ = kind;
    errorText_ = std::string(WebErrors::Text(kind));
    errorDetail_ = std::move(detail);
}

void WebOperation::OnHeaderLine(std::string_view line) {
    if (line.starts_with("HTTP/")) {
        // A new reply begins (after a redirect or an interim "100 Continue"): forget the previous one's headers.
        responseHeaders_.clear();
        statusReason_.clear();
        // In "HTTP/1.1 404 Not Found" the spaces at 8 and 12 enclose the code, and the rest is the
        // reason. HTTP/2 sends no reason, which leaves it empty.
        auto firstSpace = line.find(' ');
        if (firstSpace != std::string_view::npos) {
            auto secondSpace = line.find(' ', firstSpace + 1);
            if (secondSpace != std::string_view::npos) statusReason_ = Trim(line.substr(secondSpace + 1));
        }
        return;
    }
    auto colon = line.find(':');
    // The blank line that ends the headers has no colon and is skipped here.
    if (colon == std::string_view::npos) return;
    // Splits at the first colon only, so a value such as a URL keeps its own colons.
    responseHeaders_.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
}

bool WebOperation::OnBody(const char* data, std::size_t size) {
    Transfer& t = *transfer_;
    if (t.file != nullptr) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        // An error page is kept as the body, not written into the downloaded file.
        if (status < 400) {
            if (std::fwrite(data, 1, size, t.file) != size) {
                t.writeFailed = true;
                t.writeErrno = errno;
                return false;
            }
            return true;
        }
    }
    // Compares with the room left instead of adding sizes, which could overflow. With a limit of
    // 100 and 90 bytes held, 10 more fit and 11 are refused; the inner min keeps the subtraction
    // from going below zero.
    if (size > t.maxBodyBytes - std::min(body_.size(), t.maxBodyBytes)) {
        t.tooLarge = true;
        return false;
    }
    body_.append(data, size);
    return true;
}

std::size_t WebOperation::WriteCallback(char* data, std::size_t size, std::size_t count, void* self) {
    std::size_t total = size * count;
    // Returning a count other than the one received makes libcurl stop the transfer with
    // CURLE_WRITE_ERROR.
    return static_cast<WebOperation*>(self)->OnBody(data, total) ? total : 0;
}

std::size_t WebOperation::HeaderCallback(char* data, std::size_t size, std::size_t count, void* self) {
    std::size_t total = size * count;
    // libcurl passes one complete header line per call, without a terminating zero, so the length
    // has to go with it.
    static_cast<WebOperation*>(self)->OnHeaderLine(std::string_view(data, total));
    return total;
}

} // namespace Engine
