#pragma once

#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vorbex::Services::MetaGame {

// The one player session every player request carries. Stored in the data cache entry CACHE_KEY (environment
// prefix, no expiry, keep-on-logout off) as {"deviceId", "id", "token", "now", "isAnonymous"}, absent texts left
// out. The token rests there only in the protected form of the platform's credential storage; a plain token from
// older data is read and is stored protected at the next save. Main thread only.
class Session : public Libs::JSON::JSONBasedClass {
public:
    using Text = std::optional<std::string>;
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;

    static constexpr std::string_view CACHE_KEY = "UserSession";
    // The purpose the token is protected for.
    static constexpr std::string_view kTokenPurpose = "UserSession.token";

    // Created on first use from the stored entry, without saving it again.
    static std::shared_ptr<Session> Instance();

    using JSONBasedClass::Init;
    // Init(json, false).
    void Init(const JSONObjectPtr& json) override;
    // "id", "token", "now" as texts (none when missing); "isAnonymous" when given, else true for no object and
    // false for an object without it; "deviceId" when given, else the device's unique identifier. Saves unless
    // isReload. A protected token that does not read back (another device key) is dropped, and logged.
    void Init(const JSONObjectPtr& json, bool isReload);
    // The stored form: the token protected. A token that cannot be protected is left out (and logged), never
    // written in the clear.
    JSONObjectPtr ToJSON() const override;
    void Save();
    // Forgets Id and Token, then saves.
    void Close();
    bool IsOpen() const { return Id.has_value(); }

    // For logs: device id, account id, backend time, anonymous flag and open flag; never the token.
    std::string ToString() const override;
    using JSONBasedClass::ToString;

    std::string DeviceId;
    Text Id;
    // A credential: sent with requests, never logged.
    Text Token;
    Text Now;
    bool IsAnonymous = true;

    static void ResetForTests();

private:
    static std::shared_ptr<Session>& _instance();
};

} // namespace Vorbex::Services::MetaGame
