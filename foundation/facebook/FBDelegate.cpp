/*
 * Sends one Graph request and settles a promise with its answer. The constructor builds the
 * callback, StartCall queues the request with it, and OnGraphResult later resolves or rejects the
 * promise.
 */
#include "foundation/facebook/FBDelegate.h"

#include "foundation/json/JSONNode.h"
#include "foundation/threading/MainThreadExecutor.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace Vorbex::Tools::Facebook {

using Libs::JSON::JSONNode;
using Libs::JSON::JSONNodePtr;
using Platform::Facebook::FacebookSdk;
using Platform::Facebook::GraphResult;
using Platform::Facebook::HttpMethod;

FBDelegate::FBDelegate(std::string route, std::optional<Parameters> parameters)
    : route(std::move(route)), parameters(parameters ? std::move(*parameters) : Parameters()) {
    // The constructor's parameter route has been moved from by now, so the capture takes the
    // member through this->route.
    Deleg = [route = this->route, promise = resultPromise](const GraphResult& result) {
        OnGraphResult(route, promise, result);
    };
}

void FBDelegate::StartCall() {
    // Route, callback and parameters are copied here, so a change to Deleg after this point does
    // not reach the queued call.
    Plexa::MainThreadExecutor::ExecuteInUpdate(
        [route = route, callback = Deleg, parameters = parameters] {
            FacebookSdk::API(route, HttpMethod::GET, callback, parameters);
        });
}

void FBDelegate::OnGraphResult(const std::string& route,
                               const Engine::Promise<std::shared_ptr<Libs::JSON::JSONObject>>& promise,
                               const GraphResult& result) {
    if (!result.cancelled && result.error.empty() && result.resultDictionary) {
        // A raw text the reader refuses must reject, not leave the promise pending.
        JSONNodePtr parsed;
        try {
            parsed = JSONNode::Parse(result.rawResult);
        } catch (...) {
            promise.Reject(std::current_exception());
            return;
        }
        // A parse that gives no node still resolves, with null, so continuations must test the
        // object before using it.
        promise.Resolve(parsed ? parsed->AsObject() : nullptr);
        return;
    }
    promise.Reject(std::runtime_error("Route : " + route + " Error: " + result.error + " result : " + result.rawResult));
}

} // namespace Vorbex::Tools::Facebook
