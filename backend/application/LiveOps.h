#pragma once

#include "engine/promise/Promise.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vorbex::Services::DevTools {

// Typed reads of the selected application's live-ops values. Each waits for the player's selected record
// (ApplicationController::GetSelectedApplication(false)) and rejects as it does. A key that is missing (or holds
// a null) gives the default; reading never changes the live-ops object.
class LiveOps {
public:
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;
    using JSONArrayPtr = std::shared_ptr<Libs::JSON::JSONArray>;

    static Engine::Promise<JSONObjectPtr> GetAll();
    static Engine::Promise<std::int32_t> GetInt(const std::string& key, std::int32_t defaultValue);
    static Engine::Promise<float> GetFloat(const std::string& key, float defaultValue);
    static Engine::Promise<bool> GetBool(const std::string& key, bool defaultValue);
    // The value's text (a number's too).
    static Engine::Promise<std::string> GetString(const std::string& key, const std::string& defaultValue);
    // The value when it is an object (an array), else the default.
    static Engine::Promise<JSONObjectPtr> GetJsonObject(const std::string& key, const JSONObjectPtr& defaultValue);
    static Engine::Promise<JSONArrayPtr> GetJsonArray(const std::string& key, const JSONArrayPtr& defaultValue);
};

} // namespace Vorbex::Services::DevTools
