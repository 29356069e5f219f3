// Splits arbitrary addresses the way media identifiers are read from them. An address that names no asset
// throws std::invalid_argument only; a split one joins back to its identifier.
#include "backend/media/Media.h"
#include "engine/settings/Settings.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Vorbex::Services::DevTools::Media;
    static const bool settings = [] {
        Engine::Settings::Set(Media::kProductionStorageSetting, "store.test/prod");
        Engine::Settings::Set(Media::kProductionBucketHostSetting, "media.test");
        Engine::Settings::Set(Media::kStageStorageSetting, "store.test/stage");
        Engine::Settings::Set(Media::kStageBucketHostSetting, "store.test/stage/media");
        return true;
    }();
    (void)settings;
    const std::string url(reinterpret_cast<const char*>(data), size);
    const std::string address = Media::RewriteUrl(url);
    const auto split = Media::GetSplittedURL(address);
    if (split && split->identifier.size() + split->query.size() > address.size()) std::abort();
    try {
        const auto [key, id] = Media::GetAssetBundleInfos(address);
        if (!split || key + "/" + id != split->identifier) std::abort();
        (void)Media::IsSafeMediaPath(key);
        (void)Media::GetAssetVersion(id);
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
