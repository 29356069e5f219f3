/*
 * Reads a session from a JSON object and writes it back. Both constructors pass Init an empty
 * object, so a new session is closed yet already has a device id.
 */
#include "backend/member/MemberSession.h"

#include "engine/settings/SystemInfo.h"

namespace Vorbex::Services::Nimbrel {

using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;

MemberSession::MemberSession() { Init(std::make_shared<JSONObject>()); }

MemberSession::MemberSession(ENVIRONMENT environment) : Environment(environment) {
    Init(std::make_shared<JSONObject>());
}

void MemberSession::Init(const std::shared_ptr<JSONObject>& source) {
    const auto json = Libs::JSON::IsNullLike(source) ? std::make_shared<JSONObject>() : source;
    Id = JSONNode::ToText(json->Get("id"));
    // Assigned even when the key is missing, so a later Init without a token closes an open
    // session.
    Token = JSONNode::ToText(json->Get("token"));
    if (json->Has("deviceId")) DeviceId = JSONNode::ToText(json->Get("deviceId")).value_or("");
    else DeviceId = "ADMIN_" + Engine::SystemInfo::DeviceUniqueIdentifier();
}

std::shared_ptr<JSONObject> MemberSession::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    json->Add("id", Id);
    json->Add("token", Token);
    json->Add("deviceId", DeviceId);
    return json;
}

std::string MemberSession::ToString() const {
    auto json = ToJSON();
    json->Remove("token");
    return json->ToString();
}

// DeviceId is kept, so the closed session still identifies the device.
void MemberSession::Close() {
    Id.reset();
    Token.reset();
}

} // namespace Vorbex::Services::Nimbrel
