#pragma once

#include "engine/promise/Promise.h"
#include "rewards/achievements/AchievementsCatalogue.h"

#include <memory>

namespace Vorbex::Services::MetaGame::Achievements {

// The player's achievement operations.
class AchievementsController {
public:
    using CataloguePtr = std::shared_ptr<Model::AchievementsCatalogue>;

    // The player's start-up load (the service start-up calls it when the application has achievements).
    static Engine::Promise<CataloguePtr> Init() { return Model::AchievementsCatalogue::Get(false, false, true); }
};

} // namespace Vorbex::Services::MetaGame::Achievements
