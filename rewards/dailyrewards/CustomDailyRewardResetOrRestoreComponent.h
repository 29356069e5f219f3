#pragma once

#include "engine/promise/Promise.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "rewards/dailyrewards/CustomDailyRewardResetPopupComponent.h"
#include "rewards/dailyrewards/CustomDailyRewardRestorePopupComponent.h"
#include "rewards/dailyrewards/DailyRewardPopupPromise.h"

namespace Vorbex::Template::DailyRewards {

// The choice offered for a broken series: start a new one or pay to go on. It closes once the chosen pop-up has
// done its work; a cancelled one leaves it open.
class CustomDailyRewardResetOrRestoreComponent : public Engine::Behaviour {
public:
    Engine::Promise<void> Show() { return _promise.Show(*this); }
    void Start() override;

    Engine::Ref<Engine::Button> ResetButton;
    Engine::Ref<Engine::Button> RestoreButton;

private:
    DailyRewardPopupPromise _promise;

public:
    Engine::Ref<CustomDailyRewardResetPopupComponent> ResetPopup;
    Engine::Ref<CustomDailyRewardRestorePopupComponent> RestorePopup;

private:
    template <class Popup>
    void CloseAfter(const Engine::Ref<Popup>& popup);
};

} // namespace Vorbex::Template::DailyRewards
