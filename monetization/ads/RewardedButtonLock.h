#pragma once

#include "engine/core/EventSubscriptions.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

#include <memory>
#include <string>

namespace Vorbex::Services::Monetization {
class MonetizationManager;
}

namespace Vorbex::Tools::UI {

// A rewarded-ad button that is clickable only while a rewarded ad is ready; a click locks it at once. Until the
// first rewarded load or start it keeps the state set in the scene.
class RewardedButtonLock : public Engine::Behaviour {
public:
    RewardedButtonLock() = default;
    // A copy (an instantiated template) subscribes for itself when it wakes.
    RewardedButtonLock(const RewardedButtonLock& other) : Behaviour(other), _button(other._button) {}

    void Awake() override;
    // Its subscriptions to the facade end with it.
    void OnDestroy() override;

    void SetButtonState();
    void SetButtonState(const std::string& error);
    void OnButtonClick();

    Engine::Ref<Engine::Button> _button;

private:
    // Held so that its events outlive the subscriptions, which end first.
    std::shared_ptr<Services::Monetization::MonetizationManager> facade_;
    Engine::EventSubscriptions subscriptions_;
};

} // namespace Vorbex::Tools::UI
