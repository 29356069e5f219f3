#pragma once

#include "engine/scene/Ref.h"
#include "foundation/ui/ToggleButton.h"
#include "monetization/gdpr/GDPRPopUpPage.h"

namespace Vorbex::Services::ExternalServices::GDPR {

// An are-you-sure page whose main button accepts all four targets.
class GDPRFirstSurePage : public GDPRPopUpPage {
public:
    Engine::Ref<ToggleButton> YearOldToggle;
    Engine::Ref<ToggleButton> AgreeToggle;
    Engine::Ref<ToggleButton> AdsToggle;
    Engine::Ref<ToggleButton> AnalyticsToggle;

    void MainClick() override;
};

} // namespace Vorbex::Services::ExternalServices::GDPR
