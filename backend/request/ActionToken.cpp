/*
 * Makes action tokens and carries them to and from JSON. A new token is first written into a JSON
 * object and then read back through Init, the path a stored token also takes, so both constructors
 * fill the fields in the same way.
 */
#include "backend/request/ActionToken.h"

#include "backend/cache/DataCache.h"
#include "backend/request/RequestServices.h"

#include <openssl/rand.h>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace Vorbex::Services::Security {
namespace {

using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;

} // namespace

ActionToken::ActionToken(const std::string& actionId, const std::shared_ptr<JSONObject>& data) {
    auto json = std::make_shared<JSONObject>();
    json->Add("data", data);
    json->Add("action_id", actionId);
    json->Add("date", DevTools::Cache::DataCache::GetTimeStamp());
    json->Add("action_token", NewGuid());
    Init(json);
}

ActionToken::ActionToken(const std::shared_ptr<JSONObject>& data) { Init(data); }

// A null json returns early and leaves the fields as they were. A member without a text form reads
// as an empty string.
void ActionToken::Init(const std::shared_ptr<JSONObject>& json) {
    if (!json) return;
    action_token_ = JSONNode::ToText(json->Get("action_token")).value_or(std::string());
    action_id = JSONNode::ToText(json->Get("action_id")).value_or(std::string());
    data = json->Get("data")->AsObject();
    date = json->Get("date")->AsDouble();
}

std::shared_ptr<JSONObject> ActionToken::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    json->Set("data", data);
    json->Set("action_id", action_id);
    json->Set("date", date);
    json->Set("action_token", action_token_);
    return json;
}

std::string ActionToken::user_token_id() const {
    // The session is asked at each call, so the result follows the open account. With none open
    // and action_id "gift" it is "_giftaction_token".
    const auto id = DevTools::Request::RequestServices::SessionSource()->Id();
    return id.value_or(std::string()) + "_" + action_id + "action_token";
}

std::string ActionToken::NewGuid() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("Cannot make a token: the secure random source failed");
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40); // version 4
    // The top two bits become 10 and the rest stay random: 0xff gives 0xbf.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A hyphen goes before bytes 4, 6, 8 and 10, and 32 digits plus 4 hyphens fill the 36
        // reserved characters.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0f];
    }
    return text;
}

} // namespace Vorbex::Services::Security
