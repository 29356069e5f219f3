/*
 * Showing the page resets the two required toggles and wires them to the accept button; the main
 * click reports the answers before the base page moves on.
 */
#include "monetization/gdpr/GDPRFirstPage.h"

#include "monetization/gdpr/ConsentReports.h"

namespace Vorbex::Services::ExternalServices::GDPR {

void GDPRFirstPage::Show() {
    GDPRPopUpPage::Show();
    YearOldToggle->SetStatus(true);
    AgreeToggle->SetStatus(true);
    // Set directly, since on the first Show no handler is subscribed yet to do it.
    AcceptButton->SetInteractable(true);
    const Engine::Ref<GDPRFirstPage> self(this);
    const auto changed = [self](bool) {
        if (self != nullptr) self->ChangedToggle();
    };
    YearOldToggle->OnChangedValue.Subscribe(changed);
    AgreeToggle->OnChangedValue.Subscribe(changed);
}

void GDPRFirstPage::ChangedToggle() {
    AcceptButton->SetInteractable(YearOldToggle->IsEnabled && AgreeToggle->IsEnabled);
}

void GDPRFirstPage::MainClick() {
    // The ads and analytics toggles supply only their ids here; their on or off state is not read.
    ReportConsent(*PopupManager, {&YearOldToggle, &AgreeToggle, &AdsToggle, &AnalyticsToggle},
                  CONSENT_TYPE::ACCEPTED);
    GDPRPopUpPage::MainClick();
}

} // namespace Vorbex::Services::ExternalServices::GDPR
