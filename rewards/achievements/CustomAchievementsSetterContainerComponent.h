#pragma once

#include "engine/promise/Promise.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "rewards/achievements/AchievementsCatalogue.h"

#include <memory>
#include <string_view>

namespace Vorbex::Template::Achievements {

// The setter list: one CustomAchievementSetterComponent row per achievement of the player, built when it starts.
// A list that cannot be built is an exception line of the engine's log.
class CustomAchievementsSetterContainerComponent : public Engine::Behaviour {
public:
    using CataloguePtr = std::shared_ptr<Services::MetaGame::Achievements::Model::AchievementsCatalogue>;

    static constexpr std::string_view kNoSetterTemplate = "Achievement Setter Template was not defined";
    static constexpr std::string_view kNoSetterComponent =
        "The Achivement Setter Template does not have a CustomAchievementSetterComponent script attached";

    void Start() override;
    // Rejects with kNoSetterTemplate (nothing destroyed), or kNoSetterComponent when a copy lacks its component.
    Engine::Promise<void> Init();
    Engine::Promise<CataloguePtr> GetAchievements();
    void InitProduct(const std::shared_ptr<Services::MetaGame::Achievements::Model::Achievement>& achievement);

    Engine::Ref<Engine::GameObject> AchievementSettersContainer;
    Engine::Ref<Engine::GameObject> AchievementSetterTemplate;
};

} // namespace Vorbex::Template::Achievements
