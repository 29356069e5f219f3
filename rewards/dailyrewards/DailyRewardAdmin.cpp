/*
 * Reads the selected application's daily-reward module from its backend record and sends changed
 * settings for it. Both paths end in Get, which takes the slug of the selected application and
 * loads that record. Update sends first and then calls Get with forceReset on, so its answer comes
 * from a reload and not from the object sent.
 */
#include "rewards/dailyrewards/DailyRewardAdmin.h"

#include "backend/application/ApplicationController.h"
#include "foundation/json/JSONBasedClass.h"
#include "shop/loader/ShopLoader.h"

#include <string>

namespace Vorbex::Services::MetaGame::DailyRewards {

using Libs::JSON::JSONObject;
using Nimbrel::ApplicationController;

namespace {

// The update's answer, kept as the object it came as (nobody reads it: the module is loaded again).
class PlainAnswer : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;
    void Init(const std::shared_ptr<JSONObject>& json) override { json_ = json; }
    // An answer that was never filled gives an empty object, not null.
    std::shared_ptr<JSONObject> ToJSON() const override { return json_ ? json_ : std::make_shared<JSONObject>(); }

private:
    std::shared_ptr<JSONObject> json_;
};

} // namespace

Engine::Promise<DailyRewardAdmin::ConfigPtr> DailyRewardAdmin::Get(bool forceReset) {
    return ApplicationController::GetSelectedApplication(true)
        .Then([forceReset](const ApplicationController::ApplicationPtr& selected) {
            // With no application selected the request goes out without a slug.
            return ApplicationController::GetOne(selected ? selected->Slug : std::nullopt, true, forceReset);
        })
        .Then([](const ApplicationController::ApplicationPtr& record) -> ConfigPtr {
            return record ? record->DailyReward : nullptr;
        });
}

Engine::Promise<DailyRewardAdmin::ConfigPtr> DailyRewardAdmin::Update(const std::shared_ptr<JSONObject>& dailyRewardsJson) {
    Shop::ShopLoaderCall call;
    call.route = std::string(kUpdateRoute);
    call.parameters = dailyRewardsJson;
    call.useAppSlug = true;
    call.adminUse = true;
    call.poolRequest = false;
    call.forceReset = false;
    call.needSDKInitialized = true;
    // The reload runs after the update has succeeded; a rejected update skips it.
    return Shop::ShopLoader::GetOne<PlainAnswer>(std::move(call)).Then([](const std::shared_ptr<PlainAnswer>&) {
        return Get(true);
    });
}

} // namespace Vorbex::Services::MetaGame::DailyRewards
