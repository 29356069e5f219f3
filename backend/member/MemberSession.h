#pragma once

#include "backend/settings/WorkspaceSettings.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vorbex::Services::Nimbrel {

// A staff member's session with one backend environment: {"id", "token", "deviceId"}. Held in memory only;
// every launch starts closed.
class MemberSession : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;
    using ENVIRONMENT = WorkspaceSettings::ENVIRONMENT;

    // No operation reads or writes an entry under it.
    static constexpr std::string_view CACHE_KEY = "MEMBER_SESSION";

    // Closed, with the device id "ADMIN_" + the device's unique identifier.
    MemberSession();
    explicit MemberSession(ENVIRONMENT environment);

    // "id" and "token" as texts (none when missing); "deviceId" when the object has the key, else "ADMIN_" + the
    // device's unique identifier. A null object reads as an empty one.
    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    // "id", "token" and "deviceId", each only when set.
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;
    // The session's text without its token.
    std::string ToString() const override;
    using JSONBasedClass::ToString;

    bool IsOpen() const { return Id.has_value() && Token.has_value(); }
    void Open(const std::shared_ptr<Libs::JSON::JSONObject>& json) { Init(json); }
    void Close();
    // Nothing is stored.
    void Save() {}

    std::string DeviceId;
    std::optional<std::string> Id;
    // A credential: sent with administrator calls, never logged.
    std::optional<std::string> Token;
    ENVIRONMENT Environment = ENVIRONMENT::STAGE;
};

} // namespace Vorbex::Services::Nimbrel
