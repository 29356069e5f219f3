#pragma once

#include <string>

namespace Vorbex::Services::ExternalServices::GDPR {

// Where the player is, as the native platform tells it. This base answers without native calls (editor and iOS
// builds): in Europe, ISO code and time zone "EDITOR".
class EditorGDPRBridge {
public:
    virtual ~EditorGDPRBridge() = default;
    virtual bool IsInEurope();
    virtual std::string GetIsoCode();
    virtual std::string GetTimeZone();
};

} // namespace Vorbex::Services::ExternalServices::GDPR
