/*
 * Reads a service reply into a status, a data object and a list of errors, and turns it into JSON
 * or log text. The constructors go through Init. The ready-made success and fail replies are built
 * once, on first use, and handed out by shared pointer, so a change made through one is seen by
 * its other holders. ToJSON passes the data on whole, while ToString first drops the secret keys.
 */
#include "backend/request/APIResponse.h"

#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONNumber.h"

namespace Vorbex::Services::DevTools::Request {
namespace {

using Libs::JSON::JSONArray;
using Libs::JSON::JSONNodePtr;
using Libs::JSON::JSONNumber;
using Libs::JSON::JSONObject;

std::shared_ptr<JSONObject> StatusOnly(int status) {
    auto json = std::make_shared<JSONObject>();
    json->Set("status", status);
    return json;
}

// The whole key has to match, in lower case; another secret name must be added here to be kept out
// of the text.
bool IsSecretKey(const std::string& key) { return key == "token" || key == "password"; }

// A copy of the tree without the values of secret keys, at any depth: the text form ends up in logs.
JSONNodePtr WithoutSecrets(const JSONNodePtr& node) {
    if (!node) return node;
    if (node->IsArray()) {
        auto copy = std::make_shared<JSONArray>();
        for (const JSONNodePtr& element : node->Children()) copy->Add(WithoutSecrets(element));
        return copy;
    }
    if (node->IsObject()) {
        const auto object = node->AsObject();
        if (!object) return node;
        // A new object is filled instead of erasing keys in place, because the reply's own data
        // must keep its token.
        auto copy = std::make_shared<JSONObject>();
        for (const auto& [key, value] : *object) {
            if (!IsSecretKey(key)) copy->Set(key, WithoutSecrets(value));
        }
        return copy;
    }
    // A plain value has no keys to drop, so the copy shares it with the original tree.
    return node;
}

std::string StatusText(std::int32_t status) {
    if (status == static_cast<std::int32_t>(VORBEX_STATUS::SUCCESS)) return "SUCCESS";
    if (status == static_cast<std::int32_t>(VORBEX_STATUS::ERROR)) return "ERROR";
    // An unexpected status is printed as its number, so it can still be told apart in a log.
    return std::to_string(status);
}

} // namespace

// Read from a fresh {"status": 1} rather than from SuccessResponse's JSON, which would hand every new envelope
// the one shared data object.
APIResponse::APIResponse() { Init(StatusOnly(1)); }

APIResponse::APIResponse(const std::shared_ptr<JSONObject>& json) { Init(json); }

const std::shared_ptr<APIResponse>& APIResponse::SuccessResponse() {
    static const std::shared_ptr<APIResponse> response = std::make_shared<APIResponse>(StatusOnly(1));
    return response;
}

const std::shared_ptr<APIResponse>& APIResponse::FailResponse() {
    static const std::shared_ptr<APIResponse> response = std::make_shared<APIResponse>(StatusOnly(0));
    return response;
}

void APIResponse::Init(const std::shared_ptr<JSONObject>& json) {
    if (!json) return;
    // StatusOnly's objects hold neither "data" nor "errors" and pass through here too, so these
    // reads have to cope with missing keys.
    Status = json->Get("status")->AsInt();
    Data = json->Get("data")->AsObject();
    const auto errors = json->Get("errors")->AsArray();
    if (!errors) return;
    // Entries are added behind those Errors already holds; a second Init on the same reply keeps
    // the earlier ones.
    for (const JSONNodePtr& entry : errors->Children()) {
        // An entry the envelope cannot read makes the whole reply unreadable.
        if (!entry || !entry->IsObject()) {
            // Status, Data and the entries before this one are already set when this throws.
            throw VorbexError(ERROR_STATUS::UNKNOWN_ERROR, "Unreadable reply: an error entry is not an object");
        }
        Errors.emplace_back(entry);
    }
}

std::shared_ptr<JSONObject> APIResponse::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    json->Set("data", Data);
    json->Set("status", Status);
    // A reply without errors still writes "errors", as an empty array.
    auto errors = std::make_shared<JSONArray>();
    for (const VorbexError& error : Errors) {
        auto entry = std::make_shared<JSONObject>();
        entry->Set("code", static_cast<std::int32_t>(error.Code));
        entry->Set("message", error.what());
        errors->Add(entry);
    }
    json->Set("errors", errors);
    return json;
}

std::string APIResponse::ToString() const {
    std::string text = "Status : " + StatusText(Status) + "\n";
    if (Data) text += "Data : " + WithoutSecrets(Data)->ToString() + "\n";
    if (!Errors.empty()) {
        text += "Errors : [";
        for (const VorbexError& error : Errors) {
            text += "\tCode : " + ErrorStatusText(error.Code) + "\n";
            text += "\tMessage : " + std::string(error.what()) + "\n";
        }
        text += "]";
    }
    return text;
}

} // namespace Vorbex::Services::DevTools::Request
