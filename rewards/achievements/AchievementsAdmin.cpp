/*
 * Replaces the application's achievements module and then loads the administrator's catalogue
 * anew.
 */
#include "rewards/achievements/AchievementsAdmin.h"

#include "foundation/json/JSONObjectClass.h"
#include "rewards/achievements/AchievementsCall.h"
#include "shop/loader/ShopLoader.h"

#include <optional>
#include <string>
#include <utility>

namespace Vorbex::Services::MetaGame::Achievements {

Engine::Promise<AchievementsAdmin::CataloguePtr>
AchievementsAdmin::Update(const std::shared_ptr<Libs::JSON::JSONObject>& achievementsJson) {
    auto call = AchievementsCall(std::string(kModuleUpdateRoute), achievementsJson, std::nullopt, true, false);
    return Shop::ShopLoader::GetOne<Libs::JSON::JSONObjectClass>(std::move(call))
        .Then([](const std::shared_ptr<Libs::JSON::JSONObjectClass>&) {
            // Runs only after the update succeeded; the answer's content is not used. Without
            // forceReset, Get would return the shared catalogue already held.
            return Model::AchievementsCatalogue::Get(true, true, false);
        });
}

} // namespace Vorbex::Services::MetaGame::Achievements
