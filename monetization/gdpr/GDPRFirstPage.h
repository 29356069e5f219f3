#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "foundation/ui/ToggleButton.h"
#include "monetization/gdpr/GDPRPopUpPage.h"

namespace Vorbex::Services::ExternalServices::GDPR {

// The first page: the age and agreement toggles must both be on for the accept button, which accepts all four
// targets.
class GDPRFirstPage : public GDPRPopUpPage {
public:
    Engine::Ref<ToggleButton> YearOldToggle;
    Engine::Ref<ToggleButton> AgreeToggle;
    Engine::Ref<Engine::Button> AcceptButton;
    Engine::Ref<ToggleButton> AdsToggle;
    Engine::Ref<ToggleButton> AnalyticsToggle;

    // Both toggles on, the accept button interactable.
    void Show() override;
    void MainClick() override;
    // The accept button is interactable exactly when both toggles are on.
    void ChangedToggle();
};

} // namespace Vorbex::Services::ExternalServices::GDPR
