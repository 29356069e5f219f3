/*
 * Opening the page decides whether the player may go back; the main click turns the toggles into
 * reported answers, then either asks for confirmation or lets the base page continue.
 */
#include "monetization/gdpr/GDPRChooseConsentPage.h"

#include "monetization/gdpr/ConsentReports.h"
#include "monetization/gdpr/GDPRManager.h"

#include <utility>

using namespace Vorbex::Services::ExternalServices::GDPR;

GDPRChooseConsentPage::STATE GDPRChooseConsentPage::Init(Engine::Ref<VorbexGDPRPopUp> popupManager) {
    BackButton->SetActive(!GDPRManager::Instance()->IsGDPRNeeded());
    return GDPRPopUpPage::Init(std::move(popupManager));
}

void GDPRChooseConsentPage::MainClick() {
    VorbexGDPRPopUp& popUp = *PopupManager;
    ReportConsent(popUp, {&YearOldToggle, &AgreeToggle}, CONSENT_TYPE::ACCEPTED);
    const bool ads = AdsToggle->IsEnabled;
    const bool analytics = AnalyticsToggle->IsEnabled;
    ReportConsent(popUp, {&AdsToggle}, ads ? CONSENT_TYPE::ACCEPTED : CONSENT_TYPE::DENIED);
    ReportConsent(popUp, {&AnalyticsToggle}, analytics ? CONSENT_TYPE::ACCEPTED : CONSENT_TYPE::DENIED);
    // Ads on with analytics off has by now reported ACCEPTED and DENIED, then goes to SURE; the
    // answers are given before that page opens.
    if (!ads || !analytics) {
        popUp.SwitchPage(STATE::SURE);
        return;
    }
    BackButton->SetActive(true);
    GDPRPopUpPage::MainClick();
}
