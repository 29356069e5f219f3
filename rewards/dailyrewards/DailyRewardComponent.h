#pragma once

#include "engine/scene/Behaviour.h"
#include "rewards/dailyrewards/DailyRewardProduct.h"

#include <cstdint>
#include <memory>

namespace Vorbex::Services::MetaGame::DailyRewards::Plexa {

// One row of the daily series: the day and its number in the list, counted from 1.
class DailyRewardComponent : public Engine::Behaviour {
public:
    using DayPtr = std::shared_ptr<Model::DailyRewardProduct>;

    DailyRewardComponent() = default;
    DailyRewardComponent(const DayPtr& dailyRewardProduct, std::int32_t index) { Init(dailyRewardProduct, index); }

    virtual void Init(const DayPtr& dailyRewardProduct, std::int32_t index);

    const DayPtr& DailyRewardProduct() const { return _dailyRewardProduct; }
    std::int32_t Index() const { return _index; }

protected:
    DailyRewardComponent(const DailyRewardComponent&) = default;

    DayPtr _dailyRewardProduct;
    std::int32_t _index = 0;
};

} // namespace Vorbex::Services::MetaGame::DailyRewards::Plexa
