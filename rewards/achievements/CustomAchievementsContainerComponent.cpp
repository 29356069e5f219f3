/*
 * Fills the achievements list with rows: Start runs the inherited Init, while the overrides supply
 * the catalogue and build the row of one achievement.
 */
#include "rewards/achievements/CustomAchievementsContainerComponent.h"

#include "rewards/achievements/AchievementsController.h"
#include "rewards/achievements/CustomAchievementComponent.h"
#include "shop/scene/ShopSceneObjects.h"

namespace Vorbex::Template::Achievements {

using Services::MetaGame::Achievements::AchievementsController;

void CustomAchievementsContainerComponent::Start() { Init().Done(); }

Engine::Promise<CustomAchievementsContainerComponent::CataloguePtr>
CustomAchievementsContainerComponent::GetAchievements() {
    return AchievementsController::GetAll(false);
}

void CustomAchievementsContainerComponent::InitProduct(
    const std::shared_ptr<Services::MetaGame::Achievements::Model::Achievement>& achievement) {
    // Popup is handed over as the row is built, so it has to be set before the list starts.
    Services::MetaGame::Shop::ShopSceneObjects::InstantiateWith<CustomAchievementComponent>(
        AchievementTemplate, AchievementsContainer, kNoComponent)
        ->Init(achievement, Popup);
}

} // namespace Vorbex::Template::Achievements
