/*
 * Turns the list of days into rows once its promise resolves. Init checks the template and empties
 * the container before it asks for the list, while a refresh empties it only when the new list is
 * there. Both end in Fill, which makes the rows through the virtual InitProduct.
 */
#include "rewards/dailyrewards/DailyRewardsContainerComponent.h"

#include "rewards/dailyrewards/DailyRewardComponent.h"
#include "shop/scene/ShopSceneObjects.h"

#include <string>

namespace Vorbex::Services::MetaGame::DailyRewards::Plexa {

using Shop::ShopSceneObjects;

void DailyRewardsContainerComponent::Init() {
    ShopSceneObjects::RequireTemplate(DailyRewardTemplate, kNoTemplate);
    ShopSceneObjects::DestroyChildren(DailyRewardsContainer);
    Fill(GetDailyRewards(), false);
}

Engine::Promise<DailyRewardsContainerComponent::DayList> DailyRewardsContainerComponent::GetDailyRewards() {
    return DailyRewardController::Get(false, true);
}

void DailyRewardsContainerComponent::InitProduct(const DayPtr& dailyRewardProduct, std::int32_t index) {
    ShopSceneObjects::InstantiateWith<DailyRewardComponent>(DailyRewardTemplate, DailyRewardsContainer, kNoComponent)
        ->Init(dailyRewardProduct, index);
}

void DailyRewardsContainerComponent::RefreshDailyRewardProductsList() {
    // Clearing is left to Fill, so the old rows stay up during the load and also when it fails.
    Fill(DailyRewardController::Get(true, true), true);
}

void DailyRewardsContainerComponent::Fill(const Engine::Promise<DayList>& days, bool clearFirst) {
    days.Done([self = Engine::Ref<DailyRewardsContainerComponent>(this), clearFirst](const DayList& list) {
        // The component may have been destroyed while the list was loading.
        if (!self) return;
        if (clearFirst) ShopSceneObjects::DestroyChildren(self->DailyRewardsContainer);
        // Rows are numbered from 1: list[0] is passed as day 1.
        for (std::size_t i = 0; i < list.size(); ++i)
            self->InitProduct(list[i], static_cast<std::int32_t>(i + 1));
    });
}

} // namespace Vorbex::Services::MetaGame::DailyRewards::Plexa
