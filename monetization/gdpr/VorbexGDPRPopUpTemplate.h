#pragma once

#include "engine/scene/GameObject.h"

#include <string>
#include <string_view>

namespace Vorbex::Services::ExternalServices::GDPR {

// The game's consent pop-up template: a background and one page per state the provider switches to.
//
//   FIRST_OPEN (first page): age and agreement toggles the player switches, ads and analytics toggles fixed on;
//     "Accept" (main) accepts all four and closes, "Manage my choices" (secondary) goes to CONSENT_CHOICE.
//   CONSENT_CHOICE (choice page): ads and analytics toggles the player switches, age and agreement fixed on;
//     "Confirm" (main) closes with both on and goes to SURE otherwise; "Back" (secondary, the back button)
//     closes without answering.
//   SURE (are-you-sure page): all four toggles fixed on; "Accept all" (main) accepts all four and closes,
//     "Keep my choice" (secondary) closes with the answers given.
//   NOTIFICATION (reminder, no background): "Manage" (main) goes to CONSENT_CHOICE, "Close" (secondary) hides
//     it without a close, so closing the reminder does not bring it back.
//
// Toggles carry ADS, ANALYTICS, COPPA (age) and ALREADY_READ (agreement). Texts with "@%" show the product name,
// the company name upper-cased and the privacy link. Before the first switch the pop-up shows nothing.
class VorbexGDPRPopUpTemplate {
public:
    // The name the shipped settings give the consent pop-up template.
    static constexpr std::string_view kName = "GDPR/ConsentPopUp";

    // Registers the template under `name`.
    static void Register(std::string name = std::string(kName));
    static void Build(Engine::GameObject& root);
};

} // namespace Vorbex::Services::ExternalServices::GDPR
