#pragma once

#include "engine/promise/Promise.h"
#include "foundation/json/JSONObject.h"
#include "rewards/achievements/AchievementsCatalogue.h"

#include <memory>
#include <string_view>

namespace Vorbex::Services::MetaGame::Achievements {

// The administrator's achievements: the catalogue, and replacing the application's achievements module.
class AchievementsAdmin {
public:
    using CataloguePtr = std::shared_ptr<Model::AchievementsCatalogue>;

    static constexpr std::string_view kModuleUpdateRoute = "/admin/application/module/update";

    static Engine::Promise<CataloguePtr> GetAll(bool forceReset) {
        return Model::AchievementsCatalogue::Get(true, forceReset, false);
    }
    // Sends the fields of achievementsJson as the form, then reloads the administrator's catalogue. A failed
    // update rejects and reloads nothing.
    static Engine::Promise<CataloguePtr> Update(const std::shared_ptr<Libs::JSON::JSONObject>& achievementsJson);
};

} // namespace Vorbex::Services::MetaGame::Achievements
