/*
 * Builds the setter rows from the player's achievement catalogue. Start launches Init, which gives
 * the shared Rebuild routine the template, the container, a loader and a callback that makes one
 * row through InitProduct.
 */
#include "rewards/achievements/CustomAchievementsSetterContainerComponent.h"

#include "rewards/achievements/AchievementsContainerComponent.h"
#include "rewards/achievements/AchievementsController.h"
#include "rewards/achievements/CustomAchievementSetterComponent.h"
#include "shop/scene/ShopSceneObjects.h"

namespace Vorbex::Template::Achievements {

using Services::MetaGame::Achievements::AchievementsController;
using Services::MetaGame::Achievements::Plexa::AchievementsContainerComponent;

void CustomAchievementsSetterContainerComponent::Start() { Init().Done(); }

Engine::Promise<void> CustomAchievementsSetterContainerComponent::Init() {
    // The loader makes the same controller call as GetAchievements without going through it, so a
    // change to that method alone does not alter the list built here.
    return AchievementsContainerComponent::Rebuild(
        Engine::Ref<Engine::Behaviour>(this), AchievementSetterTemplate, kNoSetterTemplate, AchievementSettersContainer,
        [] { return AchievementsController::GetAll(false); },
        [this](const AchievementsContainerComponent::AchievementPtr& achievement) { InitProduct(achievement); });
}

Engine::Promise<CustomAchievementsSetterContainerComponent::CataloguePtr>
CustomAchievementsSetterContainerComponent::GetAchievements() {
    return AchievementsController::GetAll(false);
}

void CustomAchievementsSetterContainerComponent::InitProduct(
    const std::shared_ptr<Services::MetaGame::Achievements::Model::Achievement>& achievement) {
    // A null achievement still gets a row, but the Send of that row returns early.
    Services::MetaGame::Shop::ShopSceneObjects::InstantiateWith<CustomAchievementSetterComponent>(
        AchievementSetterTemplate, AchievementSettersContainer, kNoSetterComponent)
        ->Init(achievement);
}

} // namespace Vorbex::Template::Achievements
