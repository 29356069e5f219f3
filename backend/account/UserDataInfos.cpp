/*
 * Detects the first run on a device: the first Instance() call constructs the object, whose
 * constructor looks for the version key and writes it when absent.
 */
#include "backend/account/UserDataInfos.h"

#include "backend/cache/DataCache.h"
#include "engine/settings/Application.h"

#include <string>

namespace Vorbex::Services::MetaGame::UserDataInfos {
namespace {

std::shared_ptr<UserDataInfos>& Stored() {
    static std::shared_ptr<UserDataInfos> instance;
    return instance;
}

} // namespace

std::shared_ptr<UserDataInfos> UserDataInfos::Instance() {
    auto& instance = Stored();
    if (!instance) instance = std::make_shared<UserDataInfos>();
    return instance;
}

UserDataInfos::UserDataInfos() { SaveFirstVersionPlayed(); }

void UserDataInfos::SaveFirstVersionPlayed() {
    using Services::DevTools::Cache::DataCache;
    const std::string key(FIRST_VERSION_PLAYED);
    // Only the key's presence counts, so updating the application does not change the stored
    // version. An instance created after the write finds the key and keeps IsFirstSession false.
    if (DataCache::HasDataKey(key)) return;
    IsFirstSession = true;
    DataCache::CacheValue(key, Engine::Application::Version());
}

void UserDataInfos::ResetForTests() { Stored().reset(); }

} // namespace Vorbex::Services::MetaGame::UserDataInfos
