/*
 * Finds sprites, asset bundles and JSON files by address, trying local copies before the network.
 * An address is split into a path and a query, and the path is checked before it names a local
 * file. GetSprite answers from the local copy alone; GetAssetBundle and GetJSONFile fall back to a
 * download and keep what it brings. Downloads run as coroutines on the main thread executor and
 * settle a promise the caller already holds. Loaded bundles, their promises and ids, and the
 * sprite download queue share one MediaState, whose stored ids Init must read before a bundle is
 * recorded.
 */
#include "backend/media/Media.h"

#include "backend/cache/DataCache.h"
#include "backend/packaged/OneShotLoader.h"
#include "backend/packaged/StreamingAssets.h"
#include "backend/request/VorbexError.h"
#include "engine/log/Log.h"
#include "engine/settings/Files.h"
#include "engine/settings/Settings.h"
#include "engine/texture/Caching.h"
#include "engine/texture/Texture2D.h"
#include "foundation/json/JSON.h"
#include "foundation/threading/MainThreadExecutor.h"

#include <openssl/evp.h>

#include <array>
#include <bit>
#include <deque>
#include <filesystem>
#include <stdexcept>

namespace Vorbex::Services::DevTools {
namespace {

using Cache::DataCache;
using Cache::TIME_UNIT;
using Request::ERROR_STATUS;
using Request::VorbexError;
using Tools::Plexa::LoadedData;
using Tools::Plexa::MainThreadExecutor;
using Tools::Plexa::OneShotLoader;
using Tools::Plexa::StreamingAssets;

// A queued sprite download. The promise is a copy of the one DownloadInPool returned, so settling
// it here answers that caller.
struct PoolJob {
    std::string url;
    Engine::Promise<Media::SpritePtr> promise;
};

// The two bundle maps and the version map use the asset key, which leaves out the asset id. The
// front of DOWNLOAD_POOL is the job being downloaded; it stays there until its routine ends.
struct MediaState {
    std::map<std::string, Media::BundlePtr> ASSET_BUNDLES;
    std::map<std::string, Engine::Promise<Media::BundlePtr>> ASSET_BUNDLE_PROMISES;
    Libs::JSON::OrderedMap<std::string, std::string> ASSET_BUNDLE_VERSIONS;
    bool _initialized = false;
    std::deque<PoolJob> DOWNLOAD_POOL;
};

MediaState& State() {
    static MediaState state;
    return state;
}

std::string Folder() { return std::string(Media::PATH_TO_CACHED_MEDIAS) + "/"; }

std::string WrongUrl(const std::string& address) { return "Wrong url : " + address; }

// A local copy is read or removed only when its real path stays in the media folder: a folder linked inside it
// may point anywhere. A packaged folder that is an address has no links to follow.
bool StaysInMediaFolder(const std::string& relative) {
    const std::string packaged = StreamingAssets::Folder();
    if (packaged.find("://") != std::string::npos) return true;
    return Engine::Files::ResolvedInside(std::filesystem::path(packaged) / Media::PATH_TO_CACHED_MEDIAS, relative)
        .has_value();
}

// The identifier of an address whose local sprite copy may be used; none otherwise.
std::optional<Media::SplittedURL> SafeSplit(const std::string& address) {
    auto split = Media::GetSplittedURL(address);
    // The text check comes first, then the real path of the very file that will be used, hence the
    // ".json".
    if (!split || !Media::IsSafeMediaPath(split->identifier) || !StaysInMediaFolder(split->identifier + ".json"))
        return std::nullopt;
    return split;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty search text matches at every position, so the loop below would not end.
    if (from.empty()) return;
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again: "a" to "aa" turns "a" into "aa" and stops.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Asset key, id and name of an address, all safe for a local path; none otherwise.
struct AssetInfos {
    std::string key;
    std::string id;
    std::string name;
};

// For "host/pack/hero/v3.bundle" after the scheme, the key is "host/pack/hero", the id "v3" and
// the name "hero". The exception for a malformed address becomes none, so callers have a single
// failure to handle.
std::optional<AssetInfos> SafeAssetInfos(const std::string& address) {
    std::pair<std::string, std::string> infos;
    try {
        infos = Media::GetAssetBundleInfos(address);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    if (!Media::IsSafeMediaPath(infos.first) || !Media::IsSafeMediaPath(infos.second) ||
        infos.second.find('/') != std::string::npos)
        return std::nullopt;
    const std::size_t slash = infos.first.rfind('/');
    std::string name = slash == std::string::npos ? infos.first : infos.first.substr(slash + 1);
    // A doubled slash leads here: "host//v3" has the key "host/", whose last segment is empty.
    if (name.empty()) return std::nullopt;
    return AssetInfos{std::move(infos.first), std::move(infos.second), std::move(name)};
}

// Settles the promise with a bundle from the engine's cache or, when that holds no entry for this
// address and version, from a download. The strings are taken by value because the routine goes on
// after its caller has returned.
Engine::Routine DownloadBundleRoutine(std::string url, std::string assetId, Engine::Promise<Media::BundlePtr> promise) {
    while (!Engine::Caching::Ready()) co_await Engine::WaitForSeconds(0.01f);
    // The version comes from the asset id, so a new id under the same address does not pick up the
    // bytes stored for the old one. The cast keeps the bits and only drops the sign.
    const auto version = std::bit_cast<std::uint32_t>(Media::GetAssetVersion(assetId));
    std::string error;
    Media::BundlePtr bundle;
    if (const auto cached = Engine::Caching::Load(url, version)) {
        bundle = Engine::AssetBundle::LoadFromMemory(*cached);
    } else {
        const auto loaded = std::make_shared<LoadedData>();
        co_await OneShotLoader::Load(url, loaded);
        if (loaded->Failed()) {
            error = loaded->error;
        } else {
            bundle = Engine::AssetBundle::LoadFromMemory(loaded->Bytes());
            // Only bytes that made a bundle are kept, so a damaged download is fetched again next time.
            if (bundle) {
                // A failed store costs only a later download; the bundle is already in memory and
                // is still handed out.
                try {
                    Engine::Caching::Store(url, version, loaded->Bytes());
                } catch (const std::exception& e) {
                    Engine::Log::Warning(e.what());
                }
            }
        }
    }
    // A failed load with an empty error text is still rejected, by the next branch, since no
    // bundle was made.
    if (!error.empty()) {
        promise.Reject(std::runtime_error(error));
    } else if (!bundle) {
        promise.Reject(std::runtime_error("No asset bundle could be loaded from " + url));
    } else {
        promise.Resolve(std::move(bundle));
    }
}

Engine::Routine DownloadJSONRoutine(std::string url, Engine::Promise<Media::JSONObjectPtr> promise) {
    const auto loaded = std::make_shared<LoadedData>();
    co_await OneShotLoader::Load(url, loaded);
    if (loaded->Failed()) {
        promise.Reject(std::runtime_error(loaded->error));
        co_return;
    }
    Media::JSONObjectPtr json;
    // Text that does not parse and a result that is not an object both end as null, and so in the
    // same rejection.
    try {
        const auto node = Libs::JSON::JSON::Parse(loaded->body);
        json = node ? node->AsObject() : nullptr;
    } catch (const std::exception&) {
        json = nullptr;
    }
    if (!json) {
        promise.Reject(std::runtime_error("Fail decode text to JSONObject format."));
    } else {
        promise.Resolve(std::move(json));
    }
}

// Declared early because the sprite routine and this function call each other: the end of one
// download starts the next.
void StartNextInPool();

Engine::Routine DownloadSpriteRoutine(std::string url, Engine::Promise<Media::SpritePtr> promise) {
    const auto loaded = std::make_shared<LoadedData>();
    co_await OneShotLoader::Load(url, loaded);
    if (loaded->Failed()) {
        promise.Reject(VorbexError(ERROR_STATUS::UNKNOWN_ERROR, loaded->error));
    } else {
        auto texture = std::make_shared<Engine::Texture2D>(1, 1);
        if (!texture->LoadImage(loaded->Bytes())) {
            promise.Reject(VorbexError(ERROR_STATUS::UNKNOWN_ERROR, "The data at " + url + " is not an image."));
        } else {
            const Engine::Rect whole(0.0f, 0.0f, static_cast<float>(texture->Width()),
                                     static_cast<float>(texture->Height()));
            // The pivot is the (0, 0) corner here, unlike sprites decoded by CachedImage, which
            // use its centred PIVOT.
            promise.Resolve(Engine::Sprite::Create(texture, whole, Engine::Vector2{0.0f, 0.0f}));
        }
    }
    // Success or not, the pool moves on.
    auto& pool = State().DOWNLOAD_POOL;
    // The finished job leaves only now, after its promise is settled. Until then DownloadInPool
    // sees a pool that is not empty and just queues, which keeps two downloads from running side
    // by side. The pool can be empty if ResetForTests replaced the state during the download.
    if (!pool.empty()) pool.pop_front();
    StartNextInPool();
}

void StartNextInPool() {
    auto& pool = State().DOWNLOAD_POOL;
    if (pool.empty()) return;
    // The job is not removed here: its place at the front marks the pool as busy.
    MainThreadExecutor::ExecuteCoroutine(DownloadSpriteRoutine(pool.front().url, pool.front().promise));
}

} // namespace

// Splits an address into a local path and its query, or gives none without "://". After the
// scheme, "host/a.b/pic.png?v=2" gives the identifier "host/a.b/pic" and the query "v=2".
std::optional<Media::SplittedURL> Media::GetSplittedURL(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return std::nullopt;
    const std::string rest = url.substr(scheme + 3);
    const std::size_t question = rest.find('?');
    // Without a question mark the position is npos, and substr then takes the whole rest.
    std::string identifier = rest.substr(0, question);
    const std::string query = question == std::string::npos ? std::string() : rest.substr(question + 1);
    // Only the last path segment has an extension: a host's dots are not one.
    const std::size_t slash = identifier.rfind('/');
    const std::size_t dot = identifier.rfind('.');
    // In "host/a.b/pic" the last dot lies before the last slash, so nothing is cut; a bare
    // "host.name" has no slash and stays whole too.
    if (slash != std::string::npos && dot != std::string::npos && dot > slash) identifier.resize(dot);
    return SplittedURL{std::move(identifier), query};
}

std::pair<std::string, std::string> Media::GetAssetBundleInfos(const std::string& url) {
    const auto split = GetSplittedURL(url);
    const std::size_t slash = split ? split->identifier.rfind('/') : std::string::npos;
    // Both halves must have text. "host/.png" fails here, because cutting the extension leaves
    // "host/" and an empty id, and so does a path that starts with its only slash.
    if (slash == std::string::npos || slash == 0 || slash + 1 == split->identifier.size())
        throw std::invalid_argument(WrongUrl(url));
    return {split->identifier.substr(0, slash), split->identifier.substr(slash + 1)};
}

bool Media::IsSafeMediaPath(std::string_view identifier) {
    // Refuses two dots in a row anywhere, not just as a whole segment, so a name such as "pic..1"
    // is refused as well.
    return !identifier.empty() && identifier.front() != '/' && identifier.find("..") == std::string_view::npos &&
           identifier.find('\\') == std::string_view::npos && identifier.find('\0') == std::string_view::npos;
}

std::string Media::RewriteUrl(std::string url) {
    // The stage replacement runs on the result of the production one, so changing the order can
    // change the address. An empty storage setting replaces nothing.
    ReplaceAll(url, Engine::Settings::GetString(kProductionStorageSetting),
               Engine::Settings::GetString(kProductionBucketHostSetting));
    ReplaceAll(url, Engine::Settings::GetString(kStageStorageSetting),
               Engine::Settings::GetString(kStageBucketHostSetting));
    return url;
}

// Reads the first four bytes of the id's MD5 as a little-endian number. Digest bytes 01 00 00 80
// give 0x80000001, which is -2147483647 as a signed value. Changing this calculation would orphan
// the bundles already stored under the old versions.
std::int32_t Media::GetAssetVersion(std::string_view assetId) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(assetId.data(), assetId.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 || length < 4)
        throw std::runtime_error("MD5 is not available");
    // Each byte is widened to unsigned first; shifted as a plain int, a top byte of 0x80 or more
    // would run into the sign bit. Shifts also give the same value on any byte order.
    const std::uint32_t value = static_cast<std::uint32_t>(digest[0]) | (static_cast<std::uint32_t>(digest[1]) << 8) |
                                (static_cast<std::uint32_t>(digest[2]) << 16) |
                                (static_cast<std::uint32_t>(digest[3]) << 24);
    return std::bit_cast<std::int32_t>(value);
}

// The second parameter has no effect. The query plays no part in finding the copy, so addresses
// that differ only in it lead to the same file.
Engine::Promise<Media::SpritePtr> Media::GetSprite(const std::optional<std::string>& url, bool) {
    if (!url) return Engine::Promise<SpritePtr>::Rejected(std::runtime_error("Missing url"));
    const std::string address = RewriteUrl(*url);
    const auto split = SafeSplit(address);
    if (!split) return Engine::Promise<SpritePtr>::Rejected(std::runtime_error(WrongUrl(address)));
    // A failed read, a missing object and an image that does not decode all become a null sprite,
    // which the last step turns into one error.
    return StreamingAssets::GetObject(Folder() + split->identifier + ".json")
        .Then([](const JSONObjectPtr& json) -> SpritePtr {
            if (!json) return nullptr;
            return std::make_shared<CachedImage>(json)->GetSprite();
        })
        .Catch([](const std::exception_ptr&) -> SpritePtr { return nullptr; })
        .Then([address](const SpritePtr& sprite) {
            if (!sprite) throw std::runtime_error("Not allowed to download distant image: " + address);
            return sprite;
        });
}

Engine::Promise<Media::SpritePtr> Media::DownloadProfilePicture(const std::optional<std::string>& url) {
    return GetSprite(url);
}

Engine::Promise<Media::SpritePtr> Media::DownloadProfilePictureFacebook(const std::string& facebookId) {
    // The query is dropped from the local path: for the id 42 the file looked up ends in
    // "/42/picture.json". As this goes through GetSprite, nothing is fetched from the endpoint.
    return GetSprite(Engine::Settings::GetString(kGraphEndpointSetting) + "/" + facebookId + "/picture?type=large");
}

// Tries memory, the media folder, the packaged bundles and then the network. Because memory and
// promises go by key alone, asking for "hero/v4" while "hero/v3" is held or loading gives the
// bundle of "v3"; RemoveAssetBundleVersionName clears the key.
Engine::Promise<Media::BundlePtr> Media::GetAssetBundle(const std::optional<std::string>& url) {
    if (!url) return Engine::Promise<BundlePtr>::Rejected(std::runtime_error("Missing url"));
    const std::string address = RewriteUrl(*url);
    // Must come before anything is recorded: CacheAssetBundle writes the whole version map back,
    // and without the stored ids that write would lose them.
    Init();
    const auto infos = SafeAssetInfos(address);
    if (!infos) return Engine::Promise<BundlePtr>::Rejected(std::runtime_error(WrongUrl(address)));
    auto& state = State();
    if (const auto found = state.ASSET_BUNDLES.find(infos->key); found != state.ASSET_BUNDLES.end())
        return Engine::Promise<BundlePtr>::Resolved(found->second);
    // Callers asking for the same key while it loads share one promise, so the sources are tried
    // once.
    if (!state.ASSET_BUNDLE_PROMISES.contains(infos->key)) {
        const std::string key = infos->key;
        const std::string id = infos->id;
        const std::string copy = key + "/" + id + ".assetbundle";
        // The rejection is not returned to the caller; it sends the chain on to the packaged
        // bundle.
        auto local = StaysInMediaFolder(copy)
                         ? StreamingAssets::GetAssetBundle(Folder() + copy)
                         : Engine::Promise<BundlePtr>::Rejected(std::runtime_error(WrongUrl(address)));
        // A rejection moves to the next source, and a bundle is recorded before it is handed on.
        // The packaged file is found by name alone, "hero" for the key "host/pack/hero". A null
        // bundle counts as a failure: the throw in the middle step leads to the download in the
        // last one.
        auto chain =
            std::move(local)
                .Catch([name = infos->name](const std::exception_ptr&) {
                    return StreamingAssets::GetAssetBundle("AssetBundles/Android/" + name + ".assetbundle");
                })
                .Then([key, id](const BundlePtr& bundle) {
                    if (!bundle) throw std::runtime_error("Failed to fetch the assetbundle because it was already cached");
                    CacheAssetBundle(key, id, bundle);
                    return bundle;
                })
                .Catch([address, key, id](const std::exception_ptr&) {
                    return DownloadAssetBundle(address, id).Then([key, id](const BundlePtr& bundle) {
                        CacheAssetBundle(key, id, bundle);
                        return bundle;
                    });
                });
        state.ASSET_BUNDLE_PROMISES.emplace(key, std::move(chain));
    }
    return state.ASSET_BUNDLE_PROMISES.at(infos->key);
}

// A download is saved under the same path that is read first, so the next call can be answered
// from the copy. The address is used as given, without RewriteUrl.
Engine::Promise<Media::JSONObjectPtr> Media::GetJSONFile(const std::string& url) {
    const auto infos = SafeAssetInfos(url);
    if (!infos) return Engine::Promise<JSONObjectPtr>::Rejected(std::runtime_error(WrongUrl(url)));
    const std::string path = Folder() + infos->key + "/" + infos->id + ".json";
    // Holds its own copies of the address and path, since it may run after this method has
    // returned.
    const auto download = [url, path] {
        return DownloadJSONFileFromInternet(url).Then([path](const JSONObjectPtr& json) {
            StreamingAssets::SaveObject(path, json);
            return json;
        });
    };
    if (!StaysInMediaFolder(infos->key + "/" + infos->id + ".json")) return download();
    // A copy that holds no object is no copy.
    return StreamingAssets::GetObject(path)
        .Then([download](const JSONObjectPtr& json) {
            return json ? Engine::Promise<JSONObjectPtr>::Resolved(json) : download();
        })
        .Catch([download](const std::exception_ptr&) { return download(); });
}

Engine::Promise<Media::JSONObjectPtr> Media::DownloadJSONFileFromInternet(const std::string& url) {
    Engine::Promise<JSONObjectPtr> promise;
    // The routine gets a copy of the promise that shares its state with the one returned.
    MainThreadExecutor::ExecuteCoroutine(DownloadJSONRoutine(url, promise));
    return promise;
}

Engine::Promise<Media::BundlePtr> Media::DownloadAssetBundle(const std::string& url, const std::string& assetId) {
    Engine::Promise<BundlePtr> promise;
    MainThreadExecutor::ExecuteCoroutine(DownloadBundleRoutine(url, assetId, promise));
    return promise;
}

// Records a bundle and its id under the key, replacing earlier ones, and then stores the ids of
// all known keys as one object. The bundle itself is kept in memory only.
void Media::CacheAssetBundle(const std::string& assetKey, const std::string& assetId, BundlePtr assetBundle) {
    auto& state = State();
    state.ASSET_BUNDLES[assetKey] = std::move(assetBundle);
    state.ASSET_BUNDLE_VERSIONS.insert_or_assign(assetKey, assetId);
    auto versions = std::make_shared<Libs::JSON::JSONObject>();
    for (const auto& [key, id] : state.ASSET_BUNDLE_VERSIONS) versions->Set(key, id);
    DataCache::CacheJSONObject(std::string(ASSET_VERSIONS_CACHE_KEY), versions, -1, TIME_UNIT::Milliseconds, false);
}

// Despite the name, the id in ASSET_BUNDLE_VERSIONS stays; what goes is the loaded bundle and its
// promise. The bundle is unloaded even if callers still hold the pointer, so call this once they
// have finished with it.
void Media::RemoveAssetBundleVersionName(const std::string& assetKey) {
    auto& state = State();
    if (const auto found = state.ASSET_BUNDLES.find(assetKey); found != state.ASSET_BUNDLES.end()) {
        if (found->second) found->second->Unload(true);
        state.ASSET_BUNDLES.erase(found);
    }
    // The stored promise would hand out the unloaded bundle.
    state.ASSET_BUNDLE_PROMISES.erase(assetKey);
    Engine::Caching::ClearAllCachedVersions(assetKey);
}

// Hands back the sprite it was given whether or not it was saved; an unusable address only skips
// the saving. The query is kept as the image's suffix and not in the file name, so a later image
// whose address differs only there overwrites the earlier one.
Media::SpritePtr Media::CacheImage(const std::string& url, SpritePtr sprite, bool noStreamingAssetsCache) {
    if (!sprite) return nullptr;
    const auto split = GetSplittedURL(url);
    if (!split || !IsSafeMediaPath(split->identifier)) return sprite;
    const auto image = std::make_shared<CachedImage>(split->query, sprite);
    if (!noStreamingAssetsCache) StreamingAssets::SaveObject(Folder() + split->identifier + ".json", image->ToJSON());
    return sprite;
}

void Media::RemoveImage(const std::string& url) {
    const auto split = SafeSplit(url);
    // An address that cannot name a local copy is ignored without an error.
    if (!split) return;
    StreamingAssets::RemoveFile(Folder() + split->identifier + ".json");
}

Engine::Promise<Media::SpritePtr> Media::DownloadInPool(const std::string& url) {
    Engine::Promise<SpritePtr> promise;
    auto& pool = State().DOWNLOAD_POOL;
    pool.push_back({url, promise});
    // A size of 1 after the push means the pool was idle, so this call must start it. With three
    // quick calls the first one starts and the other two wait, in order, for the routine before
    // them to end. The same address queued twice is downloaded twice.
    if (pool.size() == 1) StartNextInPool();
    return promise;
}

// Reads the stored ids once per state; later calls return at the flag, so ids recorded since are
// not overwritten by older stored ones.
void Media::Init() {
    auto& state = State();
    if (state._initialized) return;
    state._initialized = true;
    state.ASSET_BUNDLE_VERSIONS.clear();
    if (const auto versions = DataCache::GetJSONObject(std::string(ASSET_VERSIONS_CACHE_KEY)))
        for (const auto& [key, id] : *versions)
            state.ASSET_BUNDLE_VERSIONS.insert_or_assign(key, Libs::JSON::JSONNode::ToText(id).value_or(""));
}

const std::map<std::string, Media::BundlePtr>& Media::ASSET_BUNDLES() { return State().ASSET_BUNDLES; }

bool Media::HasBundlePromise(const std::string& assetKey) { return State().ASSET_BUNDLE_PROMISES.contains(assetKey); }

// Gives the live map, not a copy. The stored ids are in it only after Init has run.
const Libs::JSON::OrderedMap<std::string, std::string>& Media::ASSET_BUNDLE_VERSIONS() {
    return State().ASSET_BUNDLE_VERSIONS;
}

// Counts the running download as well as the waiting ones.
std::size_t Media::DownloadPoolSize() { return State().DOWNLOAD_POOL.size(); }

// Also clears the initialized flag, so the next Init reads the stored ids again.
void Media::ResetForTests() { State() = MediaState(); }

} // namespace Vorbex::Services::DevTools
