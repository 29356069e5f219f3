/*
 * Builds one line of text straight from the saved values, so it needs no live wallet or VIP
 * component. Each read passes 0 or false as its fallback.
 */
#include "app/front/LaunchLine.h"

#include "backend/save/DataSave.h"
#include "game/vip/VipManager.h"
#include "game/wallet/PlayerWallet.h"

namespace Jewel::App::Front {

std::string LaunchLine() {
    using Vorbex::Services::CustomUserData::DataSave;
    using Tirvane::PlayerWallet;
    using Tirvane::Vip::VipManager;
    // With the flag set and progress at 100, the line ends in "VIP 100/100 (VIP due)".
    const bool vipDue = DataSave::Get<bool>(VipManager::kIsVipReadyKey, false);
    // The crafted number is read under the key PLAYER_LEVEL, while the level comes from kLevelKey.
    return "Saved progress: money " + std::to_string(DataSave::Get<std::int32_t>(PlayerWallet::kMoneyKey, 0)) +
           ", level " + std::to_string(DataSave::Get<std::int32_t>(PlayerWallet::kLevelKey, 0)) + ", experience " +
           std::to_string(DataSave::Get<std::int32_t>(PlayerWallet::kXpKey, 0)) + ", crafted " +
           std::to_string(DataSave::Get<std::int32_t>("PLAYER_LEVEL", 0)) + ", VIP " +
           std::to_string(DataSave::Get<std::int32_t>(VipManager::kCurrentVipProgressKey, 0)) + "/100" +
           (vipDue ? " (VIP due)" : "");
}

} // namespace Jewel::App::Front
