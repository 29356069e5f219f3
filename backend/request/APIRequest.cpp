/*
 * Builds an API request from its parts or from stored JSON, and writes it back under the keys that
 * Init reads.
 */
#include "backend/request/APIRequest.h"

#include <utility>

namespace Vorbex::Services::DevTools::Request {

using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;

// The parameters object is shared with the caller, not copied, so later changes to it show in the
// request.
APIRequest::APIRequest(std::string route, std::shared_ptr<JSONObject> parameters, bool useAppSlug)
    : Route(std::move(route)), Parameters(std::move(parameters)), UseAppSlug(useAppSlug) {}

bool APIRequest::UseAdmin() const {
    // The words match anywhere, even inside a longer one such as "administer".
    return Route.find("admin") != std::string::npos || Route.find("master") != std::string::npos;
}

void APIRequest::Init(const std::shared_ptr<JSONObject>& json) {
    // Fields already set keep their values.
    if (Libs::JSON::IsNullLike(json)) return;
    Route = JSONNode::ToText(json->Get("route")).value_or(std::string());
    Parameters = json->Get("parameters")->AsObject();
    UseAppSlug = json->Get("useAppSlug")->AsBool();
}

std::shared_ptr<JSONObject> APIRequest::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    json->Set("route", Route);
    json->Set("parameters", Parameters);
    json->Set("useAppSlug", UseAppSlug);
    return json;
}

} // namespace Vorbex::Services::DevTools::Request
