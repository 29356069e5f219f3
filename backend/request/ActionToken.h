#pragma once

#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"

#include <memory>
#include <string>

namespace Vorbex::Services::Security {

// A one-time token: what it is for, the action's details, when it was made and a random GUID text.
// Written as {"data", "action_id", "date", "action_token"}.
class ActionToken : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;

    ActionToken() = default;
    // A new token made now, with a fresh GUID. A null data reads back as an empty object.
    ActionToken(const std::string& actionId, const std::shared_ptr<Libs::JSON::JSONObject>& data);
    // A token read from its JSON form.
    explicit ActionToken(const std::shared_ptr<Libs::JSON::JSONObject>& data);

    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;

    const std::string& action_token() const { return action_token_; }
    void Setaction_token(std::string value) { action_token_ = std::move(value); }
    // The player's id + "_" + action_id + "action_token".
    std::string user_token_id() const;

    // A random (version 4) GUID: 32 lower-case hexadecimal digits in groups of 8-4-4-4-12. Throws
    // std::runtime_error when the secure random source fails.
    static std::string NewGuid();

    std::string action_id;
    std::shared_ptr<Libs::JSON::JSONObject> data;
    // Creation time, whole milliseconds since 1970-01-01 UTC.
    double date = 0;

private:
    std::string action_token_;
};

} // namespace Vorbex::Services::Security
