#pragma once

#include "backend/application/DailyRewardConfig.h"
#include "engine/promise/Promise.h"
#include "foundation/json/JSONObject.h"

#include <memory>
#include <string_view>

namespace Vorbex::Services::MetaGame::DailyRewards {

// The administrator's access to the daily-reward module of the selected application. Main thread only.
class DailyRewardAdmin {
public:
    using ConfigPtr = std::shared_ptr<Model::DailyRewardConfig>;

    static constexpr std::string_view kUpdateRoute = "/admin/application/module/update";

    DailyRewardAdmin() = default;

    // The module as the backend's record of the selected application holds it; none when the record has no
    // "daily_reward" module.
    static Engine::Promise<ConfigPtr> Get(bool forceReset);
    // Sends the object as it is, then answers with the module as the backend has it afterwards.
    static Engine::Promise<ConfigPtr> Update(const std::shared_ptr<Libs::JSON::JSONObject>& dailyRewardsJson);
};

} // namespace Vorbex::Services::MetaGame::DailyRewards
