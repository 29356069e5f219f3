/*
 * Carries a single flag between memory and its JSON form, with false as the empty state.
 */
#include "backend/save/IapSaveModule.h"

#include "foundation/json/JSONObject.h"

namespace Vorbex::Services::CustomUserData {

IapSaveModule::IapSaveModule() : DataSaveModule(-1, DevTools::Cache::TIME_UNIT::Seconds, false) {
    IapSaveModule::Reset();
}

void IapSaveModule::Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) {
    // The null test runs first, so a missing object gives false without being dereferenced; the
    // flag is overwritten either way.
    NoAds = json && Libs::JSON::JSONNode::ToBool(json->Get("noads"));
}

std::shared_ptr<Libs::JSON::JSONObject> IapSaveModule::ToJSON() const {
    auto json = std::make_shared<Libs::JSON::JSONObject>();
    json->Set("noads", Libs::JSON::MakeFlagNode(NoAds));
    return json;
}

void IapSaveModule::Reset() { NoAds = false; }

} // namespace Vorbex::Services::CustomUserData
