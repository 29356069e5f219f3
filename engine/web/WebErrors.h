#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Why a web operation failed, as a value, so that callers need not match texts.
enum class WebErrorKind {
    None,
    CannotResolveHost,
    Timeout,
    ConnectionRefused,
    ConnectionReset,
    Tls,
    Http,      // the server answered with a status of 400 or more
    Aborted,
    File,      // a download could not be written to its file
    InsecureRedirect, // a transfer begun on https was sent on to an address that is not https
    TooLarge,  // the reply body kept in memory passed the max-response-bytes setting
    Other,
};

// Every error text the web transport produces, kept in one place: the layers above match some of them.
class WebErrors {
public:
    // The text of a failure without an HTTP status (empty for None and Http).
    static std::string_view Text(WebErrorKind kind);
    // The standard reason phrase of an HTTP status, empty when the status has none in the table.
    static std::string_view ReasonPhrase(long status);
    // "404 Not Found": the status and its reason phrase. An unlisted status takes the server's own phrase,
    // or stands alone.
    static std::string HttpErrorText(long status, std::string_view serverReason = {});
};

} // namespace Engine
