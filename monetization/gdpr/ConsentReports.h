#pragma once

#include "engine/scene/Ref.h"
#include "foundation/ui/ToggleButton.h"
#include "monetization/gdpr/VorbexGDPRPopUp.h"

#include <initializer_list>

namespace Vorbex::Services::ExternalServices::GDPR {

// Reports the answer for the target each toggle carries, in order.
inline void ReportConsent(VorbexGDPRPopUp& popUp, std::initializer_list<const Engine::Ref<ToggleButton>*> toggles,
                          CONSENT_TYPE answer) {
    for (const auto* toggle : toggles) popUp.SetUserConsentValue(static_cast<CONSENT_TARGET>((*toggle)->id), answer);
}

} // namespace Vorbex::Services::ExternalServices::GDPR
