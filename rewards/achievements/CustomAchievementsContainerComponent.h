#pragma once

#include "engine/promise/Promise.h"
#include "engine/scene/Ref.h"
#include "rewards/achievements/AchievementsContainerComponent.h"
#include "rewards/achievements/CustomAchievementPopupComponent.h"

#include <memory>

namespace Vorbex::Template::Achievements {

// The list of the player's achievements, one CustomAchievementComponent row each, built when it starts; the rows
// open `Popup`. A list that cannot be built is an exception line of the engine's log.
class CustomAchievementsContainerComponent
    : public Services::MetaGame::Achievements::Plexa::AchievementsContainerComponent {
public:
    void Start() override;
    Engine::Promise<CataloguePtr> GetAchievements() override;
    // Throws kNoComponent when the copy has no CustomAchievementComponent.
    void InitProduct(const std::shared_ptr<Services::MetaGame::Achievements::Model::Achievement>& achievement) override;

    Engine::Ref<CustomAchievementPopupComponent> Popup;
};

} // namespace Vorbex::Template::Achievements
