#pragma once

#include "engine/promise/Promise.h"
#include "rewards/achievements/AchievementsCatalogue.h"

#include <memory>

namespace Vorbex::Services::MetaGame::Achievements {

// The loading entry of the achievements catalogue, which the shop also uses.
class AchievementsSDK {
public:
    using CataloguePtr = std::shared_ptr<Model::AchievementsCatalogue>;

    static Engine::Promise<CataloguePtr> GetAll(bool isAdmin, bool forceReset) {
        return Model::AchievementsCatalogue::Get(isAdmin, forceReset, false);
    }
    // The start-up load: the packaged file read over the cached achievements.
    static Engine::Promise<CataloguePtr> Init(bool isAdmin) {
        return Model::AchievementsCatalogue::Get(isAdmin, false, true);
    }
};

} // namespace Vorbex::Services::MetaGame::Achievements
