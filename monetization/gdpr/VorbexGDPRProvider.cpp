/*
 * Creates the consent pop-up on first use and passes its events on as the provider's own. The
 * three public shows go through Show, which has TestShow make or reuse the pop-up and then
 * switches its state. The provider's listeners therefore subscribe once and need not know whether
 * a pop-up exists yet.
 */
#include "monetization/gdpr/VorbexGDPRProvider.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "foundation/log/DovixLog.h"
#include "monetization/settings/MonetizationConfig.h"
#include "engine/scene/Templates.h"

namespace Vorbex::Services::ExternalServices::GDPR {

using Vorbex::Services::UI::Orlacon::DovixLog;
using Vorbex::Services::UI::Orlacon::LogSource;

bool VorbexGDPRProvider::TestShow() {
    if (_popupInstance != nullptr) return true;
    const std::string name = Monetization::MonetizationConfig::Instance()->Gdpr()->PopUpPrefab;
    const Engine::Ref<Engine::GameObject> object = Engine::Templates::Instantiate(name);
    Engine::Ref<VorbexGDPRPopUp> popUp = object != nullptr ? object->GetComponent<VorbexGDPRPopUp>() : nullptr;
    if (popUp == nullptr) {
        // An object made from a template without the pop-up component is removed, so failed
        // attempts do not pile up in the scene.
        if (object != nullptr) Engine::Object::Destroy(object);
        DovixLog::LogError(LogSource::GDPR, "No GDPR popup template : " + name);
        return false;
    }
    Engine::Object::DontDestroyOnLoad(object);
    _popupInstance = popUp;
    popUp->Init();
    // The handlers hold the provider weakly, so the pop-up does not keep it alive. The provider
    // must be owned by a shared_ptr: otherwise the lock fails and the events go nowhere.
    const std::weak_ptr<VorbexGDPRProvider> weak = weak_from_this();
    popUp->OnPopUpClosed.Subscribe([weak] {
        if (auto self = weak.lock()) self->onPopUpClosed_.Raise();
    });
    popUp->OnProviderChangedConsent.Subscribe([weak](CONSENT_TARGET key, CONSENT_TYPE type) {
        if (auto self = weak.lock()) self->onProviderChangedConsent_.Raise(key, type);
    });
    return true;
}

// A null location marks the reminder, which sends no shown event and no close when it fails.
void VorbexGDPRProvider::Show(STATE state, const std::string* location, bool isForced) {
    if (!TestShow()) {
        // Nothing can be shown: a page the player is waiting for counts as closed, a reminder is just skipped.
        if (location) onPopUpClosed_.Raise();
        return;
    }
    // Listeners hear of the show before the page changes.
    if (location) onPopUpShown_.Raise(*location, isForced, Name());
    _popupInstance->SwitchPage(state);
}

void VorbexGDPRProvider::ShowInitPopUp(const std::string& location) { Show(STATE::FIRST_OPEN, &location, false); }

void VorbexGDPRProvider::ReShowPopUp(const std::string& location) { Show(STATE::CONSENT_CHOICE, &location, true); }

void VorbexGDPRProvider::ShowNotification() { Show(STATE::NOTIFICATION, nullptr, false); }

} // namespace Vorbex::Services::ExternalServices::GDPR
