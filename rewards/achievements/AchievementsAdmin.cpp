#include "rewards/achievements/AchievementsAdmin.h"

#include "backend/cache/TIME_UNIT.h"
#include "foundation/json/JSONObjectClass.h"
#include "shop/loader/ShopLoader.h"

#include <string>
#include <utility>

namespace Vorbex::Services::MetaGame::Achievements {

Engine::Promise<AchievementsAdmin::CataloguePtr>
AchievementsAdmin::Update(const std::shared_ptr<Libs::JSON::JSONObject>& achievementsJson) {
    Shop::ShopLoaderCall call;
    call.route = std::string(kModuleUpdateRoute);
    call.parameters = achievementsJson;
    call.useAppSlug = true;
    call.adminUse = true;
    call.poolRequest = false;
    call.forceReset = false;
    call.needSDKInitialized = true;
    call.nbCacheTime = 3;
    call.timeUnit = DevTools::Cache::TIME_UNIT::Hours;
    return Shop::ShopLoader::GetOne<Libs::JSON::JSONObjectClass>(std::move(call))
        .Then([](const std::shared_ptr<Libs::JSON::JSONObjectClass>&) {
            return Model::AchievementsCatalogue::Get(true, true, false);
        });
}

} // namespace Vorbex::Services::MetaGame::Achievements
