#pragma once

#include "backend/media/CachedImage.h"
#include "engine/promise/Promise.h"
#include "engine/texture/AssetBundle.h"
#include "engine/texture/Sprite.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/OrderedMap.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Vorbex::Services::DevTools {

// Media addresses turned into engine objects. An address maps to a local copy under "medias/" in the packaged
// files. Sprites come only from local copies (never downloaded); asset bundles from the local copy, else a
// packaged bundle, else the engine's versioned download cache, each loaded once per run with its version kept in
// the data cache ("ASSET_VERSIONS_CACHE_KEY"); JSON files from a local copy or downloaded. Main thread.
//
// A local path is built from the address: one whose identifier holds "..", "\", a NUL or starts with "/" is
// refused as a wrong address, and so is one whose real path (symbolic links followed) leaves the media folder:
// no read or delete leaves it.
class Media {
public:
    using SpritePtr = std::shared_ptr<Engine::Sprite>;
    using BundlePtr = std::shared_ptr<Engine::AssetBundle>;
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;

    static constexpr std::string_view ASSET_VERSIONS_CACHE_KEY = "ASSET_VERSIONS_CACHE_KEY";
    static constexpr std::string_view PATH_TO_CACHED_MEDIAS = "medias";

    // Settings: the path-style address of each media bucket (storage host + "/" + bucket) and the bucket's own
    // host that replaces it; the social network's graph endpoint.
    static constexpr std::string_view kProductionStorageSetting = "media-production-storage";
    static constexpr std::string_view kProductionBucketHostSetting = "media-production-host";
    static constexpr std::string_view kStageStorageSetting = "media-stage-storage";
    static constexpr std::string_view kStageBucketHostSetting = "media-stage-host";
    static constexpr std::string_view kGraphEndpointSetting = "facebook-graph-url";

    // An address split: the text after "://" up to "?" without the extension of its last path segment, and the
    // query after "?" (empty when none).
    struct SplittedURL {
        std::string identifier;
        std::string query;
    };

    // Rejects "Missing url", "Wrong url : " + address, or "Not allowed to download distant image: " + address
    // when there is no usable local copy. Each call reads and decodes the copy again.
    static Engine::Promise<SpritePtr> GetSprite(const std::optional<std::string>& url,
                                                bool noStreamingAssetsCache = false);
    static Engine::Promise<SpritePtr> DownloadProfilePicture(const std::optional<std::string>& url);
    // The graph endpoint + "/" + id + "/picture?type=large".
    static Engine::Promise<SpritePtr> DownloadProfilePictureFacebook(const std::string& facebookId);

    // One promise per asset key and run, whatever its outcome.
    static Engine::Promise<BundlePtr> GetAssetBundle(const std::optional<std::string>& url);
    // (asset key, asset id): the identifier before its last "/", and its last segment. std::invalid_argument
    // "Wrong url : " + url when they cannot be formed.
    static std::pair<std::string, std::string> GetAssetBundleInfos(const std::string& url);
    // The local copy "medias/" + asset key + "/" + asset id + ".json", else downloaded.
    static Engine::Promise<JSONObjectPtr> GetJSONFile(const std::string& url);
    // Rejects with the load's error text, or "Fail decode text to JSONObject format.".
    static Engine::Promise<JSONObjectPtr> DownloadJSONFileFromInternet(const std::string& url);
    // From the engine's download cache or the network, under the version of assetId.
    static Engine::Promise<BundlePtr> DownloadAssetBundle(const std::string& url, const std::string& assetId);
    static void CacheAssetBundle(const std::string& assetKey, const std::string& assetId, BundlePtr assetBundle);
    // Unloads the key's bundle with its objects, forgets it (a later request loads it again) and clears the
    // download cache's versions of that name.
    static void RemoveAssetBundleVersionName(const std::string& assetKey);
    // Returns sprite; saves it as the address's local copy unless noStreamingAssetsCache (nothing in the player).
    static SpritePtr CacheImage(const std::string& url, SpritePtr sprite, bool noStreamingAssetsCache = false);
    // Deletes the address's local sprite copy.
    static void RemoveImage(const std::string& url);
    // A sprite downloaded from url (pivot at its lower-left corner), one download at a time in call order; a
    // failure is a VorbexError UNKNOWN_ERROR with the load's text, and the next download goes on.
    static Engine::Promise<SpritePtr> DownloadInPool(const std::string& url);
    // Loads the versions map once per run.
    static void Init();

    // None for an address without "://".
    static std::optional<SplittedURL> GetSplittedURL(const std::string& url);
    // The two media-bucket replacements.
    static std::string RewriteUrl(std::string url);
    // The first four bytes of the MD5 of assetId's UTF-8 bytes, little-endian.
    static std::int32_t GetAssetVersion(std::string_view assetId);
    // Whether a local path may be built from the text.
    static bool IsSafeMediaPath(std::string_view identifier);

    static const std::map<std::string, BundlePtr>& ASSET_BUNDLES();
    static bool HasBundlePromise(const std::string& assetKey);
    static const Libs::JSON::OrderedMap<std::string, std::string>& ASSET_BUNDLE_VERSIONS();
    static std::size_t DownloadPoolSize();

    static void ResetForTests();
};

} // namespace Vorbex::Services::DevTools
