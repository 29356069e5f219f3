/*
 * The main click takes just the id from each toggle, reports ACCEPTED for it, and then hands over
 * to the base page.
 */
#include "monetization/gdpr/GDPRFirstSurePage.h"

#include "monetization/gdpr/ConsentReports.h"

namespace Vorbex::Services::ExternalServices::GDPR {

void GDPRFirstSurePage::MainClick() {
    ReportConsent(*PopupManager, {&YearOldToggle, &AgreeToggle, &AdsToggle, &AnalyticsToggle},
                  CONSENT_TYPE::ACCEPTED);
    GDPRPopUpPage::MainClick();
}

} // namespace Vorbex::Services::ExternalServices::GDPR
