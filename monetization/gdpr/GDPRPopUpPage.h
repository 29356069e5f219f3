#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "monetization/gdpr/PopUpState.h"

namespace Vorbex::Services::ExternalServices::GDPR {

class VorbexGDPRPopUp;

// One page of the consent pop-up; its buttons call MainClick and SecondaryClick, which switch the pop-up to the
// page's click states.
class GDPRPopUpPage : public Engine::Behaviour {
public:
    using STATE = PopUpState;

    bool needBackground = true;
    STATE PageState = STATE::NONE;
    STATE MainClickState = STATE::NONE;
    STATE SecondClickState = STATE::NONE;
    // Set at Init.
    Engine::Ref<VorbexGDPRPopUp> PopupManager;

    // Stores the pop-up; returns the state this page shows.
    virtual STATE Init(Engine::Ref<VorbexGDPRPopUp> popupManager);
    // Activates the page and sets the background as the page needs it.
    virtual void Show();
    virtual void Hide();
    virtual void MainClick();
    virtual void SecondaryClick();
};

} // namespace Vorbex::Services::ExternalServices::GDPR
