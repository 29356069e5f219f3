/*
 * Holds the one player session in memory and mirrors it to the data cache. Instance() fills it
 * from the stored entry through Init, and later Init, Save and Close calls write the whole session
 * back through ToJSON. The token is plain text in memory: ReadToken unprotects it on the way in,
 * and ToJSON protects it on the way out.
 */
#include "backend/account/Session.h"

#include "backend/cache/DataCache.h"
#include "engine/settings/SystemInfo.h"
#include "foundation/log/DovixLog.h"
#include "platform/secure/CredentialStorage.h"

namespace Vorbex::Services::MetaGame {
namespace {

using Libs::JSON::JSONObject;
using Platform::Secure::CredentialStorage;
using Services::DevTools::Cache::DataCache;
using Services::UI::Orlacon::DovixLog;

// Text that is not in protected form is returned as it is. A failed read costs only the token; Id
// and the other fields still load.
Session::Text ReadToken(const Session::Text& stored) {
    if (!stored || !CredentialStorage::IsProtected(*stored)) return stored;
    try {
        return CredentialStorage::Unprotect(*stored, Session::kTokenPurpose);
    } catch (const std::exception& e) {
        DovixLog::LogError(std::string("The stored session token cannot be read: ") + e.what());
        return std::nullopt;
    }
}

} // namespace

// Returns a reference so that Instance() and ResetForTests() work on the same pointer.
std::shared_ptr<Session>& Session::_instance() {
    static std::shared_ptr<Session> instance;
    return instance;
}

std::shared_ptr<Session> Session::Instance() {
    auto& instance = _instance();
    if (!instance) {
        auto session = std::make_shared<Session>();
        // The reload flag stops Init from writing back what was just read. The session is
        // published only after Init, so an exception leaves no half-filled instance behind.
        session->Init(DataCache::GetJSONObject(std::string(CACHE_KEY)), true);
        instance = std::move(session);
    }
    return instance;
}

void Session::Init(const JSONObjectPtr& json) { Init(json, false); }

void Session::Init(const JSONObjectPtr& json, bool isReload) {
    if (json) {
        Id = ToText(json->Get("id"));
        Token = ReadToken(ToText(json->Get("token")));
        Now = ToText(json->Get("now"));
    } else {
        Id = Token = Now = std::nullopt;
    }
    IsAnonymous = json && json->Has("isAnonymous") ? ToBool(json->Get("isAnonymous")) : !json;
    // A "deviceId" key that is present but yields no text gives an empty DeviceId; the device's
    // identifier is used only when the key or the object is missing.
    DeviceId = json && json->Has("deviceId") ? ToText(json->Get("deviceId")).value_or(std::string())
                                              : Engine::SystemInfo::DeviceUniqueIdentifier();
    if (!isReload) Save();
}

Session::JSONObjectPtr Session::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    json->Add("deviceId", DeviceId);
    json->Add("id", Id);
    if (Token && !Token->empty()) {
        try {
            json->Add("token", CredentialStorage::Protect(*Token, kTokenPurpose));
        } catch (const std::exception& e) {
            DovixLog::LogError(std::string("The session token cannot be protected and is not stored: ") + e.what());
        }
    }
    json->Add("now", Now);
    json->Add("isAnonymous", IsAnonymous);
    return json;
}

void Session::Save() { DataCache::CacheJSONObject(std::string(CACHE_KEY), ToJSON()); }

// Saving overwrites the stored entry, so the next start does not bring the old login back.
// DeviceId, Now and IsAnonymous are kept.
void Session::Close() {
    Id = std::nullopt;
    Token = std::nullopt;
    Save();
}

std::string Session::ToString() const {
    return "Session DeviceId : " + DeviceId + ", Id : " + Id.value_or("null") + ", Now : " + Now.value_or("null") +
           ", IsAnonymous : " + (IsAnonymous ? "True" : "False") + ", IsOpen : " + (IsOpen() ? "True" : "False");
}

void Session::ResetForTests() { _instance().reset(); }

} // namespace Vorbex::Services::MetaGame
