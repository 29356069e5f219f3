/*
 * Turns one pop-up page on and off and turns its button clicks into state switches on the pop-up,
 * which Init has to hand over before Show or a click.
 */
#include "monetization/gdpr/GDPRPopUpPage.h"

#include "engine/scene/GameObject.h"
#include "monetization/gdpr/VorbexGDPRPopUp.h"

#include <utility>

namespace Vorbex::Services::ExternalServices::GDPR {

GDPRPopUpPage::STATE GDPRPopUpPage::Init(Engine::Ref<VorbexGDPRPopUp> popupManager) {
    PopupManager = std::move(popupManager);
    return PageState;
}

void GDPRPopUpPage::Show() {
    GetGameObject()->SetActive(true);
    PopupManager->SetBackgroundStatus(needBackground);
}

void GDPRPopUpPage::Hide() { GetGameObject()->SetActive(false); }

// A click state of NONE closes the pop-up, because SwitchPage treats it as a close.
void GDPRPopUpPage::MainClick() { PopupManager->SwitchPage(MainClickState); }

void GDPRPopUpPage::SecondaryClick() { PopupManager->SwitchPage(SecondClickState); }

} // namespace Vorbex::Services::ExternalServices::GDPR
