/*
 * Runs HTTP transfers as coroutines and reports their outcome through promises. The public methods
 * prepare the request data on the caller's side, start a routine on the executor and return at
 * once; the routine sends, waits for the operation and then settles its copy of the promise. JSON
 * replies go through one shared parsing helper, and DownloadJSON is layered on the text download
 * instead of having a routine of its own. BuildQueryString is plain string work and sends nothing.
 */
#include "foundation/net/WebRequest.h"

#include "engine/scene/Routine.h"
#include "engine/web/WaitForWebOperation.h"
#include "engine/web/WebForm.h"
#include "engine/web/WebOperation.h"
#include "foundation/json/JSON.h"
#include "foundation/log/DovixLog.h"
#include "foundation/threading/MainThreadExecutor.h"

#include <exception>
#include <span>
#include <stdexcept>
#include <utility>

namespace Vorbex::Tools::NET {
namespace {

using Libs::JSON::JSON;
using Libs::JSON::JSONNodePtr;
using Libs::JSON::JSONObject;
using Services::UI::Orlacon::DovixLog;
using Services::UI::Orlacon::LogSource;

// The lenient reader still refuses some bodies (an error page with a stray "}"): that must reject, not escape
// the routine with the promise left pending.
void ResolveWithParsedBody(const Engine::Promise<JSONNodePtr>& promise, const std::string& body) {
    JSONNodePtr parsed;
    try {
        parsed = JSON::Parse(body);
    } catch (...) {
        promise.Reject(std::current_exception());
        return;
    }
    // Outside the try, so that an exception leaving Resolve is not caught here and turned into a
    // Reject of the same promise.
    promise.Resolve(std::move(parsed));
}

// Arguments are taken by value because the coroutine outlives the call that starts it: a reference
// to the caller's url, form or promise would dangle once PostRequest has returned.
Engine::Routine SendForm(std::string url, Engine::WebForm form, std::int32_t requestTimeout,
                         Engine::Promise<JSONNodePtr> promise) {
    auto request = Engine::WebOperation::Post(std::move(url), std::move(form));
    request->SetTimeoutMs(requestTimeout);
    request->Send();
    co_await Engine::WaitForWebOperation(request);
    if (request->IsNetworkError() || request->IsHttpError()) {
        promise.Reject(std::runtime_error(request->ErrorText()));
        co_return;
    }
    ResolveWithParsedBody(promise, request->Text());
}

// Takes an operation that is already built but not sent; the shared pointer in the coroutine frame
// keeps it alive across the wait.
Engine::Routine SendGet(std::shared_ptr<Engine::WebOperation> request, Engine::Promise<JSONNodePtr> promise) {
    request->Send();
    co_await Engine::WaitForWebOperation(request);
    if (request->IsNetworkError()) {
        DovixLog::Log(request->ErrorText());
        promise.Reject(std::runtime_error(request->ErrorText()));
        co_return;
    }
    ResolveWithParsedBody(promise, request->Text());
}

Engine::Routine Download(std::string url, Engine::Promise<std::string> promise) {
    auto request = Engine::WebOperation::Get(std::move(url));
    request->Send();
    co_await Engine::WaitForWebOperation(request);
    if (request->HasError() || request->Text().empty()) {
        promise.Reject(std::runtime_error(request->ErrorText()));
        co_return;
    }
    promise.Resolve(request->Text());
}

} // namespace

Engine::Promise<JSONNodePtr> WebRequest::PostRequest(const std::string& url, JSONObjectPtr parameters,
                                                     std::int32_t requestTimeout,
                                                     std::shared_ptr<Services::DevTools::Request::FormFile> file) {
    Engine::WebForm form;
    if (file) {
        std::span<const std::uint8_t> bytes;
        // A file without bytes leaves the span empty, so the "file" field is still added, with its
        // name and no content.
        if (file->Bytes) bytes = *file->Bytes;
        form.AddBinaryData("file", bytes, file->Name, file->MimeType);
    }
    // Replaces only the local pointer: a caller that passed null sees no change, and the lines
    // below can rely on an object.
    if (Libs::JSON::IsNullLike(parameters)) parameters = std::make_shared<JSONObject>();
    if (parameters->Count() == 0) parameters->Add("Fill", "Empty");
    // The values are turned into text here, before the routine is started, so later changes to the
    // parameters do not reach this request.
    for (const auto& [key, value] : *parameters) form.AddField(key, value->Stringified());

    Engine::Promise<JSONNodePtr> promise;
    // The routine gets a copy of the promise, and the caller is handed the other end to attach its
    // handlers to.
    Plexa::MainThreadExecutor::ExecuteCoroutine(SendForm(url, std::move(form), requestTimeout, promise));
    return promise;
}

Engine::Promise<JSONNodePtr> WebRequest::GetRequest(const std::string& url) {
    auto request = Engine::WebOperation::Get(url);
    Engine::Promise<JSONNodePtr> promise;
    Plexa::MainThreadExecutor::ExecuteCoroutine(SendGet(std::move(request), promise));
    return promise;
}

Engine::Promise<std::string> WebRequest::DownloadTextFile(const std::string& url) {
    Engine::Promise<std::string> promise;
    Plexa::MainThreadExecutor::ExecuteCoroutine(Download(url, promise));
    return promise;
}

Engine::Promise<WebRequest::JSONObjectPtr> WebRequest::DownloadJSON(const std::string& url) {
    // A second promise is needed because the download settles with text and this method with an
    // object. Each path through the two handlers below has to settle it, since nothing else will.
    Engine::Promise<JSONObjectPtr> result;
    DownloadTextFile(url).Then(
        [result, url](const std::string& text) {
            DovixLog::Log(LogSource::Web, "Content : " + text);
            JSONNodePtr parsed;
            try {
                parsed = JSON::Parse(text);
            } catch (...) {
                // Caught here because an exception escaping the handler would leave the outer
                // promise pending.
                result.Reject(std::current_exception());
                return;
            }
            if (Libs::JSON::IsNullLike(parsed)) {
                result.Reject(std::runtime_error("Can't parse content at url : " + url));
                return;
            }
            result.Resolve(parsed->AsObject());
        },
        [result](const std::exception_ptr& error) { result.Reject(error); });
    return result;
}

std::string WebRequest::BuildQueryString(const std::string& url, const JSONObjectPtr& queryStrings) {
    // The query part runs from the first "?" to the fragment, if any.
    const std::size_t fragment = url.find('#');
    // Searching only up to the fragment keeps a "?" behind the "#" from counting as a query, as in
    // "p#a?b". Without a fragment, npos makes substr take the whole url.
    const std::size_t question = url.substr(0, fragment).find('?');
    std::size_t queryLength = 0;
    if (question != std::string::npos) {
        // The count includes the "?" itself: "p?a=1" gives 5 - 1 = 4, and so does "p?a=1#f", where
        // the fragment starts at 5. A url without a query keeps 0.
        queryLength = (fragment == std::string::npos ? url.size() : fragment) - question;
    }

    std::string pairs;
    // A null object is accepted and adds no pairs.
    if (queryStrings) {
        bool first = true;
        for (const auto& [key, value] : *queryStrings) {
            if (!first) pairs += '&';
            first = false;
            // Escaped, so that a value holding "&", "=", "#" or a space cannot break the request apart.
            pairs += Engine::WebForm::Escape(key);
            pairs += '=';
            // A value that has no text becomes an empty one, so its key still appears as "key=".
            pairs += Engine::WebForm::Escape(Libs::JSON::JSONNode::ToText(value).value_or(std::string()));
        }
    }
    return url + (queryLength > 1 ? "&" : "?") + pairs;
}

} // namespace Vorbex::Tools::NET
