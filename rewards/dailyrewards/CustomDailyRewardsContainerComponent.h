#pragma once

#include "engine/scene/Ref.h"
#include "rewards/dailyrewards/CustomDailyRewardClaimAllPopupComponent.h"
#include "rewards/dailyrewards/CustomDailyRewardResetOrRestoreComponent.h"
#include "rewards/dailyrewards/DailyRewardsContainerComponent.h"

namespace Vorbex::Template::DailyRewards {

// The ready-made screen's list. When it starts it opens the SDK and, whether that succeeds or not, shows the
// days, then offers the claim-all pop-up when a finished series waits to be claimed, or else the reset-or-restore
// choice when the series is broken; the rows are reloaded once the pop-up is done. The flags are read as the list
// load starts: a list answered from the cache has checked in already, one read from the packaged file has not, and
// what today's check-in raises is then offered on the next start.
class CustomDailyRewardsContainerComponent
    : public Services::MetaGame::DailyRewards::Plexa::DailyRewardsContainerComponent {
public:
    void Start() override;

    Engine::Ref<CustomDailyRewardResetOrRestoreComponent> ResetOrRestoreContainer;
    Engine::Ref<CustomDailyRewardClaimAllPopupComponent> ClaimAllPopup;

private:
    void Offer(bool gateRejected);
};

} // namespace Vorbex::Template::DailyRewards
