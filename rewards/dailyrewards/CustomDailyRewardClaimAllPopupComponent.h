#pragma once

#include "engine/promise/Promise.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "rewards/dailyrewards/DailyRewardPopupPromise.h"

namespace Vorbex::Template::DailyRewards {

// Offers to claim every waiting day of a finished series; closes once they are granted. A refused claim leaves it
// open, unreported.
class CustomDailyRewardClaimAllPopupComponent : public Engine::Behaviour {
public:
    Engine::Promise<void> Show() { return _claimAllPromise.Show(*this); }
    void Start() override;

    Engine::Ref<Engine::Button> ClaimAllButton;

private:
    DailyRewardPopupPromise _claimAllPromise;
};

} // namespace Vorbex::Template::DailyRewards
