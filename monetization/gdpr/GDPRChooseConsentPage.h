#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "foundation/ui/ToggleButton.h"
#include "monetization/gdpr/GDPRPopUpPage.h"

// The choice page: ads and analytics answered by their toggles. Its back button is there only for a player who
// has answered before (or who confirms this page with both toggles on).
class GDPRChooseConsentPage : public Vorbex::Services::ExternalServices::GDPR::GDPRPopUpPage {
public:
    Engine::Ref<ToggleButton> AdsToggle;
    Engine::Ref<ToggleButton> AnalyticsToggle;
    Engine::Ref<ToggleButton> YearOldToggle;
    Engine::Ref<ToggleButton> AgreeToggle;
    Engine::Ref<Engine::GameObject> BackButton;

    STATE Init(Engine::Ref<Vorbex::Services::ExternalServices::GDPR::VorbexGDPRPopUp> popupManager) override;
    // Ads or analytics off: to SURE; both on: the back button appears and the page goes to MainClickState.
    void MainClick() override;
};
