#pragma once

#include "engine/promise/Promise.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "rewards/achievements/AchievementsCatalogue.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Vorbex::Services::MetaGame::Achievements::Plexa {

// Rebuilds one copy of a template per achievement of a catalogue, under a container object. Where the
// achievements come from is the derived component's.
class AchievementsContainerComponent : public Engine::Behaviour {
public:
    using CataloguePtr = std::shared_ptr<Model::AchievementsCatalogue>;

    static constexpr std::string_view kNoTemplate = "Achievements Template was not defined";
    static constexpr std::string_view kNoComponent =
        "The Achievement Template does not have a AchievementComponent script attached";

    virtual Engine::Promise<CataloguePtr> GetAchievements() = 0;
    // A copy of the template under the container (active as the template is), given the achievement.
    virtual void InitProduct(const std::shared_ptr<Model::Achievement>& achievement);

    // Destroys the container's children (at the end of the frame), then adds one copy per achievement in the
    // catalogue's order. Rejects without a template (nothing destroyed), when a copy lacks its component, or with
    // the catalogue's rejection (the container then stays empty).
    Engine::Promise<void> Init();

    using AchievementPtr = std::shared_ptr<Model::Achievement>;
    // What every achievement list does: rejects with `noTemplate` without a row template (nothing destroyed),
    // destroys the container's rows, loads the catalogue, then `addRow` per achievement in the catalogue's order
    // while `owner` lives. A throwing `addRow` rejects.
    static Engine::Promise<void> Rebuild(const Engine::Ref<Engine::Behaviour>& owner,
                                         const Engine::Ref<Engine::GameObject>& rowTemplate,
                                         std::string_view noTemplate,
                                         const Engine::Ref<Engine::GameObject>& container,
                                         const std::function<Engine::Promise<CataloguePtr>()>& load,
                                         std::function<void(const AchievementPtr&)> addRow);

    Engine::Ref<Engine::GameObject> AchievementsContainer;
    Engine::Ref<Engine::GameObject> AchievementTemplate;
};

} // namespace Vorbex::Services::MetaGame::Achievements::Plexa
