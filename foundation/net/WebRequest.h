#pragma once

#include "engine/promise/Promise.h"
#include "foundation/json/JSONNode.h"
#include "foundation/json/JSONObject.h"
#include "foundation/net/FormFile.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vorbex::Tools::NET {

// The system's HTTP helper. Every transfer is a main-thread routine started through the executor, so it begins
// in the next frame and its promise settles on the main thread. Calls share nothing; none can be cancelled.
// Failures are std::runtime_error carrying the engine's error text (a reply the JSON reader refuses rejects with
// the reader's error).
class WebRequest {
public:
    using JSONNodePtr = Libs::JSON::JSONNodePtr;
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;

    // Posts one text field per key of `parameters`, in key order (the value's plain text: a string without
    // quotes, an object or array as JSON), or "Fill" = "Empty" when there is no key (added to the caller's
    // object). With a file it goes as the multipart field "file", otherwise the form is URL-encoded.
    // `requestTimeout` is in milliseconds (0 or less: none). A network error or an HTTP status of 400 or more
    // rejects; otherwise it resolves with the parsed body.
    static Engine::Promise<JSONNodePtr> PostRequest(
        const std::string& url, JSONObjectPtr parameters, std::int32_t requestTimeout,
        std::shared_ptr<Services::DevTools::Request::FormFile> file = nullptr);

    // Rejects on network errors only: an HTTP error status resolves with its parsed body.
    static Engine::Promise<JSONNodePtr> GetRequest(const std::string& url);

    // The body; any error, HTTP statuses included, or an empty body rejects.
    static Engine::Promise<std::string> DownloadTextFile(const std::string& url);

    // The downloaded text parsed; a text that parses to nothing rejects with "Can't parse content at url : " + url.
    static Engine::Promise<JSONObjectPtr> DownloadJSON(const std::string& url);

    // `url` followed by "?" (or "&" when it already has a query) and key=value pairs joined by "&", in key order,
    // keys and values percent-encoded.
    static std::string BuildQueryString(const std::string& url, const JSONObjectPtr& queryStrings);
};

} // namespace Vorbex::Tools::NET
