#pragma once

#include "engine/scene/Ref.h"
#include "monetization/gdpr/IPopUpProvider.h"
#include "monetization/gdpr/PopUpState.h"
#include "monetization/gdpr/VorbexGDPRPopUp.h"

#include <memory>
#include <string>

namespace Vorbex::Services::ExternalServices::GDPR {

// Our own consent pop-up, made from the template named by the consent settings on its first show and kept across
// scene loads for the rest of the run. When no such template exists, each show logs an error and reports the
// pop-up closed at once, so the start-up never waits for a pop-up that cannot appear (the player is asked again
// at the next launch).
class VorbexGDPRProvider : public IPopUpProvider, public std::enable_shared_from_this<VorbexGDPRProvider> {
public:
    using STATE = PopUpState;

    GDPRPopUpShownDelegate& OnPopUpShown() override { return onPopUpShown_; }
    GDPROnPopUpClosedDelegate& OnPopUpClosed() override { return onPopUpClosed_; }
    GDPRProviderConsentChangedDelegate& OnProviderChangedConsent() override { return onProviderChangedConsent_; }
    std::string Name() const override { return "VORBEX"; }

    // FIRST_OPEN, after the shown event (not forced).
    void ShowInitPopUp(const std::string& location) override;
    // CONSENT_CHOICE, after the shown event (forced).
    void ReShowPopUp(const std::string& location) override;
    // NOTIFICATION, without a shown event.
    void ShowNotification() override;
    // Makes the pop-up when there is none yet; returns whether one exists.
    bool TestShow();

    const Engine::Ref<VorbexGDPRPopUp>& PopUp() const { return _popupInstance; }

private:
    // The show of a pop-up that exists, or the missing template's error and close.
    void Show(STATE state, const std::string* location, bool isForced);

    GDPRPopUpShownDelegate onPopUpShown_;
    GDPROnPopUpClosedDelegate onPopUpClosed_;
    GDPRProviderConsentChangedDelegate onProviderChangedConsent_;
    Engine::Ref<VorbexGDPRPopUp> _popupInstance;
};

} // namespace Vorbex::Services::ExternalServices::GDPR
