/*
 * Hooks log handlers onto the four static consent events, then runs the whole monetization
 * start-up, which includes the consent step. The two button operations bypass that facade and go
 * straight to the GDPRManager instance.
 */
#include "monetization/gdpr/GDPRBehaviour.h"

#include "engine/log/Log.h"
#include "foundation/log/LogText.h"
#include "monetization/analytics/CONSENT_TYPE.h"
#include "monetization/facade/MonetizationManager.h"
#include "monetization/gdpr/CONSENT_TARGET.h"
#include "monetization/gdpr/GDPRManager.h"

#include <string>

namespace {
using Vorbex::Services::ExternalServices::GDPR::GDPRManager;

std::string TrueFalse(bool value) { return Vorbex::Services::UI::Orlacon::LogText::Of(value); }
} // namespace

void GDPRBehaviour::Start() {
    namespace GDPR = Vorbex::Services::ExternalServices::GDPR;
    namespace Analytics = Vorbex::Services::ExternalServices::Analytics;
    // The handlers hold nothing of this component, so they are safe to outlive it.
    GDPRManager::OnConsentChanged().Subscribe(
        [](GDPR::CONSENT_TARGET key, GDPR::CONSENT_TYPE oldConsent, GDPR::CONSENT_TYPE newConsent) {
            Engine::Log::Info("GDPR ConsentChanged: " + GDPR::ConsentTargetName(key) + " old : " +
                              Analytics::ConsentTypeName(oldConsent) + " new " +
                              Analytics::ConsentTypeName(newConsent));
        });
    GDPRManager::OnPopUpClosed().Subscribe([] { Engine::Log::Info("GDPR PopUp Closed"); });
    GDPRManager::OnPopUpShown().Subscribe([](const std::string& location, bool forced, const std::string& provider) {
        Engine::Log::Info("GDPR PopUp Shown : " + location + " forced " + TrueFalse(forced) + " provider " + provider);
    });
    // Subscribed ahead of the start-up below, because GDPRManager::Init raises this event during
    // its own call when no pop-up is needed; a later subscription would miss it.
    GDPRManager::OnGDPRInitialized().Subscribe([] { Engine::Log::Info("GDPR Inited"); });

    // False here means the start-up ended without everything being correct, not that it was cut
    // short.
    Vorbex::Services::Monetization::MonetizationManager::Instance()->Init().Then(
        [](bool success) { Engine::Log::Info("HEre " + TrueFalse(success)); });
}

// The one-argument overload forces the choice page; "main" is the location passed on to analytics.
void GDPRBehaviour::ShowPopUp() { GDPRManager::Instance()->ShowPopUp("main"); }

void GDPRBehaviour::ClearCache() { GDPRManager::Instance()->ClearCache(); }
