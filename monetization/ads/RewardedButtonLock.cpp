#include "monetization/ads/RewardedButtonLock.h"

#include "monetization/facade/MonetizationManager.h"

namespace Vorbex::Tools::UI {

using Services::Monetization::MonetizationManager;

void RewardedButtonLock::Awake() {
    _button = GetComponent<Engine::Button>();
    if (_button) _button->OnClick().AddListener([self = Engine::Ref<RewardedButtonLock>(this)] {
        if (self) self->OnButtonClick();
    });
    const std::shared_ptr<MonetizationManager> facade = MonetizationManager::Instance();
    facade_ = facade;
    startedToken_ = facade->RewardedStarted.Subscribe([self = Engine::Ref<RewardedButtonLock>(this)] {
        if (self) self->SetButtonState();
    });
    loadedToken_ = facade->RewardedLoaded.Subscribe([self = Engine::Ref<RewardedButtonLock>(this)](
                                                        const std::string& error) {
        if (self) self->SetButtonState(error);
    });
}

void RewardedButtonLock::OnDestroy() {
    const std::shared_ptr<MonetizationManager> facade = facade_.lock();
    if (!facade) return;
    if (startedToken_) facade->RewardedStarted.Unsubscribe(*startedToken_);
    if (loadedToken_) facade->RewardedLoaded.Unsubscribe(*loadedToken_);
    startedToken_.reset();
    loadedToken_.reset();
}

void RewardedButtonLock::SetButtonState() {
    if (!_button) return;
    const std::shared_ptr<MonetizationManager> facade = MonetizationManager::Instance();
    _button->SetInteractable(facade->IsCorrectlyInit() && facade->IsRewardedReady());
}

void RewardedButtonLock::SetButtonState(const std::string&) { SetButtonState(); }

void RewardedButtonLock::OnButtonClick() {
    if (_button) _button->SetInteractable(false);
}

} // namespace Vorbex::Tools::UI
