/*
 * Supplies the cache round trip that module kinds share, while the JSON conversion itself throws
 * here until a derived kind overrides it. Cache stores what ToJSON returns under the given key,
 * and Restore brings it back through Reset and Init. Save takes a detour through UserDataSaver,
 * which looks up the module's key and then calls Cache.
 */
#include "backend/save/DataSaveModule.h"

#include "backend/cache/DataCache.h"
#include "backend/save/UserDataSaver.h"
#include "foundation/json/JSONErrors.h"

namespace Vorbex::Services::CustomUserData {

using DevTools::Cache::DataCache;

DataSaveModule::DataSaveModule(std::int64_t delay, DevTools::Cache::TIME_UNIT timeUnit, bool keepOnLogout)
    : Delay(delay), TimeUnit(timeUnit), KeepOnLogout(keepOnLogout) {
    DataSaveModule::Reset();
}

void DataSaveModule::Init(const std::shared_ptr<Libs::JSON::JSONObject>&) {
    throw Libs::JSON::NotImplementedError("The method or operation is not implemented.");
}

std::shared_ptr<Libs::JSON::JSONObject> DataSaveModule::ToJSON() const {
    throw Libs::JSON::NotImplementedError("The method or operation is not implemented.");
}

std::string DataSaveModule::GetPageIndex(const std::string&) const {
    throw Libs::JSON::NotImplementedError("The method or operation is not implemented.");
}

void DataSaveModule::Reset() {}

Engine::Promise<bool> DataSaveModule::CustomInit() { return Engine::Promise<bool>::Resolved(true); }

void DataSaveModule::Save() const { UserDataSaver::Cache(*this); }

void DataSaveModule::Restore(const std::string& key, bool forceReset) {
    const auto json = DataCache::GetJSONObject(key, forceReset);
    // With no entry the module keeps its current values, because this return comes before Reset.
    if (!json) return;
    // Init may add to existing state, as ShopSaveModule's list does, so the old state is emptied
    // first.
    Reset();
    Init(json);
}

void DataSaveModule::Cache(const std::string& key) const {
    DataCache::CacheJSONObject(key, ToJSON(), Delay, TimeUnit, KeepOnLogout);
}

} // namespace Vorbex::Services::CustomUserData
