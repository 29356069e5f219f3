/*
 * Keeps a button's clickable state in step with the facade. The started and loaded events merely
 * trigger a fresh look at the facade, so the state does not depend on what an event carries; a
 * click locks the button until the next such event.
 */
#include "monetization/ads/RewardedButtonLock.h"

#include "monetization/facade/MonetizationManager.h"

namespace Vorbex::Tools::UI {

using Services::Monetization::MonetizationManager;

void RewardedButtonLock::Awake() {
    _button = GetComponent<Engine::Button>();
    // The listener is stored in the button and may outlive this component, so it goes through a
    // checked reference.
    if (_button) _button->OnClick().AddListener([self = Engine::Ref<RewardedButtonLock>(this)] {
        if (self) self->OnButtonClick();
    });
    facade_ = MonetizationManager::Instance();
    subscriptions_.Add(facade_->RewardedStarted, [self = Engine::Ref<RewardedButtonLock>(this)] {
        if (self) self->SetButtonState();
    });
    subscriptions_.Add(facade_->RewardedLoaded, [self = Engine::Ref<RewardedButtonLock>(this)](
                                                    const std::string& error) {
        if (self) self->SetButtonState(error);
    });
}

void RewardedButtonLock::OnDestroy() { subscriptions_.Clear(); }

void RewardedButtonLock::SetButtonState() {
    if (!_button) return;
    const std::shared_ptr<MonetizationManager> facade = MonetizationManager::Instance();
    // Readiness is asked only after initialization has succeeded.
    _button->SetInteractable(facade->IsCorrectlyInit() && facade->IsRewardedReady());
}

void RewardedButtonLock::SetButtonState(const std::string&) { SetButtonState(); }

void RewardedButtonLock::OnButtonClick() {
    if (_button) _button->SetInteractable(false);
}

} // namespace Vorbex::Tools::UI
