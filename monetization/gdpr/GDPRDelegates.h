#pragma once

#include "engine/core/Event.h"
#include "monetization/analytics/CONSENT_TYPE.h"
#include "monetization/gdpr/CONSENT_TARGET.h"

#include <string>

namespace Vorbex::Services::ExternalServices::GDPR {

using CONSENT_TYPE = Analytics::CONSENT_TYPE;

// consentKey, oldConsent, newConsent
using GDPRConsentChangedDelegate = Engine::Event<CONSENT_TARGET, CONSENT_TYPE, CONSENT_TYPE>;
// consentKey, consentType
using GDPRProviderConsentChangedDelegate = Engine::Event<CONSENT_TARGET, CONSENT_TYPE>;
// location, isForced, provider (the provider's name)
using GDPRPopUpShownDelegate = Engine::Event<std::string, bool, std::string>;
using GDPRInitializedDelegate = Engine::Event<>;
using GDPROnPopUpClosedDelegate = Engine::Event<>;

} // namespace Vorbex::Services::ExternalServices::GDPR
