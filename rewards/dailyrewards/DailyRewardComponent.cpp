/*
 * Binds a row to its day; Init may run again and then replaces both values.
 */
#include "rewards/dailyrewards/DailyRewardComponent.h"

namespace Vorbex::Services::MetaGame::DailyRewards::Plexa {

void DailyRewardComponent::Init(const DayPtr& dailyRewardProduct, std::int32_t index) {
    _dailyRewardProduct = dailyRewardProduct;
    _index = index;
}

} // namespace Vorbex::Services::MetaGame::DailyRewards::Plexa
