#pragma once

#include "engine/promise/Promise.h"
#include "foundation/json/JSONObject.h"
#include "platform/facebook/FacebookSdk.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Vorbex::Tools::Facebook {

// One Graph API GET request whose JSON answer resolves ResultPromise. The request leaves in the executor's next
// per-frame step, so continuations may be attached after StartCall. A delegate may be dropped once started: the
// queued call and the SDK's callback keep what they need.
class FBDelegate {
public:
    using Parameters = std::map<std::string, std::string>;

    explicit FBDelegate(std::string route, std::optional<Parameters> parameters = std::nullopt);

    const Engine::Promise<std::shared_ptr<Libs::JSON::JSONObject>>& ResultPromise() const { return resultPromise; }
    void StartCall();

    // The answer handler, bound to this delegate's route and promise.
    Platform::Facebook::FacebookSdk::GraphCallback Deleg;

private:
    static void OnGraphResult(const std::string& route,
                              const Engine::Promise<std::shared_ptr<Libs::JSON::JSONObject>>& promise,
                              const Platform::Facebook::GraphResult& result);

    Engine::Promise<std::shared_ptr<Libs::JSON::JSONObject>> resultPromise;
    std::string route;
    Parameters parameters;
};

} // namespace Vorbex::Tools::Facebook
