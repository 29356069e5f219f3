#pragma once

#include "monetization/analytics/CONSENT_TYPE.h"
#include "monetization/gdpr/CONSENT_TARGET.h"

#include <string>

namespace Vorbex::Services::ExternalServices::Analytics {

// The consent pop-up's and the consent answers' analytics events.
class GDPREvents {
public:
    using CONSENT_TYPE = Analytics::CONSENT_TYPE;

    // "show popup GDPR" with "custom" and "location", to the game-play list.
    static void PopUpShow(bool isCustom, const std::string& location);
    // "set consent GDPR " + the target's name with "consent" (the answer), to the game-play list without
    // AMPLITUDE; sets the user property "gdpr consent " + the target's name to the answer's name.
    static void ConsentChange(GDPR::CONSENT_TARGET consentKey, CONSENT_TYPE value);
};

} // namespace Vorbex::Services::ExternalServices::Analytics
