#pragma once

#include "backend/cache/TIME_UNIT.h"
#include "foundation/json/JSONObject.h"
#include "shop/loader/ShopLoader.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Vorbex::Services::MetaGame::Achievements {

// Every achievements load: no cache key, the app slug, no packaged fallback, not forced, after the start-up
// gate, 3 hours.
inline Shop::ShopLoaderCall AchievementsCall(std::string route, std::shared_ptr<Libs::JSON::JSONObject> parameters,
                                             std::optional<std::string> dataKey, bool isAdmin, bool pooled) {
    return Shop::ShopLoaderCall::For(std::move(route), std::move(dataKey), std::move(parameters), isAdmin, pooled);
}

} // namespace Vorbex::Services::MetaGame::Achievements
