#pragma once

#include "monetization/gdpr/GDPRDelegates.h"

#include <string>

namespace Vorbex::Services::ExternalServices::GDPR {

// A consent pop-up provider: shows the first pop-up, the choice page and the reminder, and reports the player's
// answers and the pop-up's shows and closes through its events.
class IPopUpProvider {
public:
    virtual ~IPopUpProvider() = default;
    virtual GDPRPopUpShownDelegate& OnPopUpShown() = 0;
    virtual GDPROnPopUpClosedDelegate& OnPopUpClosed() = 0;
    virtual GDPRProviderConsentChangedDelegate& OnProviderChangedConsent() = 0;
    virtual std::string Name() const = 0;
    virtual void ShowInitPopUp(const std::string& location) = 0;
    virtual void ReShowPopUp(const std::string& location) = 0;
    virtual void ShowNotification() = 0;
};

} // namespace Vorbex::Services::ExternalServices::GDPR
