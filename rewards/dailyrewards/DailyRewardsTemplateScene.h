#pragma once

#include "engine/scene/Scene.h"

#include <string>
#include <string_view>

namespace Vorbex::Template::DailyRewards {

// The ready-made daily-reward screen:
//
//   Daily Rewards (CustomDailyRewardsContainerComponent)
//     Rewards: one Daily Reward per day of the series
//   Claim All Popup (CustomDailyRewardClaimAllPopupComponent): Claim All
//   Reset Or Restore (CustomDailyRewardResetOrRestoreComponent): Reset, Restore
//   Reset Popup (CustomDailyRewardResetPopupComponent): Cancel, Reset
//   Restore Popup (CustomDailyRewardRestorePopupComponent): Cancel, and Coins, Premium Currency, Soft Currency,
//     IAP (Button, Image, CustomDailyRewardRestoreCurrencyButton with its Price label), hidden until offered
//
//   Daily Reward (CustomDailyRewardComponent, Image: the row's background): Day, Name, Icon, Claim (Button, Image)
//
// The pop-ups start hidden; the row template waits under an inactive "Templates" root.
class DailyRewardsTemplateScene {
public:
    static constexpr std::string_view kName = "DailyRewardsTemplate";

    static void Register(std::string name = std::string(kName));
    static void Build(Engine::Scene& scene);
};

} // namespace Vorbex::Template::DailyRewards
