#pragma once

#include "engine/promise/Promise.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "rewards/dailyrewards/DailyRewardPopupPromise.h"

namespace Vorbex::Template::DailyRewards {

// Confirms starting a new series (what waits is claimed first). Cancel rejects with "User Cancelled"; a refused
// reset leaves it open, unreported.
class CustomDailyRewardResetPopupComponent : public Engine::Behaviour {
public:
    Engine::Promise<void> Show() { return _resetPromise.Show(*this); }
    void Start() override;

    Engine::Ref<Engine::Button> CancelButton;
    Engine::Ref<Engine::Button> ResetButton;

private:
    DailyRewardPopupPromise _resetPromise;
};

} // namespace Vorbex::Template::DailyRewards
