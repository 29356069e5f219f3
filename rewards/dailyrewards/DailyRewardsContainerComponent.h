#pragma once

#include "engine/promise/Promise.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "rewards/dailyrewards/DailyRewardController.h"

#include <cstdint>
#include <string_view>

namespace Vorbex::Services::MetaGame::DailyRewards::Plexa {

// Fills DailyRewardsContainer with one copy of DailyRewardTemplate per day of the series, in list order. Rows are
// made anew on every fill.
class DailyRewardsContainerComponent : public Engine::Behaviour {
public:
    using DayPtr = DailyRewardController::DayPtr;
    using DayList = DailyRewardController::DayList;

    static constexpr std::string_view kNoTemplate = "Daily Rewards Template was not defined";
    static constexpr std::string_view kNoComponent =
        "The Daily Reward Template does not have a DailyRewardComponent script attached";

    // Throws kNoTemplate at once. The rows follow when the list arrives; a list that cannot be had leaves the
    // container empty, and a row template without its component stops the fill: both reach the error log.
    void Init();
    Engine::Promise<DayList> GetDailyRewards();

    virtual void InitProduct(const DayPtr& dailyRewardProduct, std::int32_t index);
    // Reloads the list with a fresh check-in pass and rebuilds the rows.
    virtual void RefreshDailyRewardProductsList();

    Engine::Ref<Engine::GameObject> DailyRewardsContainer;
    Engine::Ref<Engine::GameObject> DailyRewardTemplate;

protected:
    DailyRewardsContainerComponent() = default;
    DailyRewardsContainerComponent(const DailyRewardsContainerComponent&) = default;

private:
    void Fill(const Engine::Promise<DayList>& days, bool clearFirst);
};

} // namespace Vorbex::Services::MetaGame::DailyRewards::Plexa
