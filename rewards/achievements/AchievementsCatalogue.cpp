/*
 * Loads, shares and stores the achievements catalogue. Get first gathers the cached entries named
 * by the id list, then tries the earlier single-entry format, and starts a backend load when both
 * gave nothing or the data is out of date. The packaged file is read only when the cache gave
 * nothing or at start-up. The catalogue chosen becomes the single shared instance, which later
 * calls return at once unless a reset is forced. Value and token updates act on the achievements a
 * catalogue holds, and Save writes them in the form that Get reads.
 */
#include "rewards/achievements/AchievementsCatalogue.h"

#include "backend/cache/CachedData.h"
#include "backend/cache/DataCache.h"
#include "backend/packaged/StreamingAssets.h"
#include "foundation/json/JSONArray.h"
#include "foundation/log/DovixLog.h"
#include "rewards/achievements/AchievementsCall.h"
#include "shop/loader/ShopLoader.h"

#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Vorbex::Services::MetaGame::Achievements::Model {

using DevTools::Cache::CachedData;
using DevTools::Cache::DataCache;
using DevTools::Cache::TIME_UNIT;
using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;
using Tools::Plexa::StreamingAssets;
using UI::Orlacon::DovixLog;
using UI::Orlacon::LogSource;

namespace {

AchievementsCatalogue::CataloguePtr& SharedInstance() {
    // One slot holds player and administrator catalogues alike; a later load replaces the earlier
    // one.
    static AchievementsCatalogue::CataloguePtr instance;
    return instance;
}

std::string Prefix(bool isAdmin) {
    // An achievement "win" is cached as ACHIEVEMENTS_win for the player and as
    // ACHIEVEMENTS_ADMIN_win for the administrator.
    return std::string(isAdmin ? AchievementsCatalogue::ADMIN_CACHE_KEY : AchievementsCatalogue::CACHE_KEY);
}

using CataloguePromise = Engine::Promise<AchievementsCatalogue::CataloguePtr>;

// The backend's whole catalogue; once it comes it is the shared one, saved.
CataloguePromise LoadFromBackend(bool isAdmin) {
    auto call = AchievementsCall(isAdmin ? "/admin/achievements/get" : "/achievements/get", nullptr,
                                 std::string("achievements"), isAdmin, false);
    return Shop::ShopLoader::GetOne<AchievementsCatalogue>(std::move(call))
        .Then([isAdmin](const AchievementsCatalogue::CataloguePtr& loaded) {
            // An answer without the catalogue must not put a null in place of the shared one.
            if (!loaded) throw std::runtime_error(std::string(AchievementsCatalogue::kNoCatalogue));
            SharedInstance() = loaded;
            loaded->Save(isAdmin);
            return loaded;
        });
}

// The per-achievement entries named by the id list, expired ones included (they mark the catalogue out of date).
void ReadEntries(AchievementsCatalogue& catalogue, const std::string& prefix) {
    std::shared_ptr<CachedData> keysEntry;
    DataCache::GetJSONArray(std::string(AchievementsCatalogue::KEYS_CACHE_KEY), keysEntry);
    const auto ids = keysEntry ? keysEntry->GetJSONArray() : nullptr;
    // Without an id list nothing is added and IsEmpty stays true, which sends Get on to its other
    // sources.
    if (!ids) return;
    for (const auto& element : ids->Children()) {
        const auto id = JSONNode::ToText(element);
        if (!id) continue;
        std::shared_ptr<CachedData> entry;
        DataCache::GetOne<Achievement>(prefix + "_" + *id, entry);
        const auto achievement = entry ? entry->Extract<Achievement>(*id) : nullptr;
        // A listed id without an entry is a gap: with ids a, b and c and no entry for b, a and c
        // are held and the backend is asked for the whole again.
        if (!achievement) {
            catalogue.IsOutDated = true;
            continue;
        }
        if (!entry->IsValid()) catalogue.IsOutDated = true;
        catalogue.Achievements.InsertOrAssign(*id, achievement);
        catalogue.IsEmpty = false;
    }
}

// The earlier format: the whole catalogue under the prefix alone. Taken over and saved in the current one.
AchievementsCatalogue::CataloguePtr ReadOldFormat(const std::string& prefix, bool isAdmin) {
    try {
        // Looked at before any typed read, which would turn whatever the entry holds into a model.
        std::shared_ptr<CachedData> entry;
        DataCache::GetJSONArray(prefix, entry);
        if (!entry) return nullptr;
        const auto array = entry->GetJSONArray();
        const auto first = array && array->Count() > 0 ? array->Get(0) : nullptr;
        // Both throws end in the catch below, so a bad entry costs a warning and counts as no
        // cached data.
        if (Libs::JSON::IsNullLike(first) || !first->IsObject())
            throw std::runtime_error("The old achievements entry holds no catalogue");
        const auto old = entry->Extract<AchievementsCatalogue>(std::nullopt);
        if (!old) throw std::runtime_error("The old achievements entry holds no catalogue");
        old->IsEmpty = false;
        // The entry's age is carried over, so an expired one still serves while Get asks the
        // backend.
        old->IsOutDated = !entry->IsValid();
        old->Save(isAdmin);
        return old;
    } catch (const std::exception&) {
        DovixLog::LogWarning(LogSource::Achievements, std::string(AchievementsCatalogue::kOldFormatFailed));
        return nullptr;
    }
}

} // namespace

AchievementsCatalogue::CataloguePtr AchievementsCatalogue::Create(const JSONObjectPtr& json) {
    auto catalogue = std::make_shared<AchievementsCatalogue>();
    catalogue->Init(json);
    return catalogue;
}

AchievementsCatalogue::CataloguePtr AchievementsCatalogue::Create(const JSONObjectPtr& json, bool sortThresholds) {
    auto catalogue = std::make_shared<AchievementsCatalogue>();
    catalogue->Init(json, sortThresholds, false);
    return catalogue;
}

void AchievementsCatalogue::Init(const JSONObjectPtr& json, bool sortThresholds, bool keepUserData) {
    // Nothing changes, IsEmpty included. Get relies on this when the packaged file could not be
    // read: the cached achievements pass through as they are.
    if (Libs::JSON::IsNullLike(json)) return;
    if (!keepUserData) Achievements.Clear();
    for (const auto& key : json->Keys()) {
        const auto node = json->Get(key);
        if (Libs::JSON::IsNullLike(node) || !node->IsObject()) continue;
        const auto object = node->AsObject();
        object->Set("id", key);
        auto achievement = Achievement::Create(object, key, sortThresholds);
        // The held object is updated rather than replaced, so whoever already has a pointer to it
        // sees the new data.
        if (auto* held = Achievements.Find(key)) (*held)->Update(achievement, keepUserData);
        else Achievements.InsertOrAssign(key, std::move(achievement));
    }
    // Also set when no key yielded an achievement: an empty object counts as loaded.
    IsEmpty = false;
}

AchievementsCatalogue::JSONObjectPtr AchievementsCatalogue::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    for (const auto& [id, achievement] : Achievements)
        if (achievement) json->Add(id, achievement->ToJSON());
    return json;
}

AchievementsCatalogue::CataloguePtr AchievementsCatalogue::Instance() { return SharedInstance(); }

CataloguePromise AchievementsCatalogue::Get(bool isAdmin, bool forceReset, bool isInit) {
    // isAdmin and isInit have no effect here: the instance is returned as it stands, with no look
    // at its age.
    if (SharedInstance() && !forceReset) return CataloguePromise::Resolved(SharedInstance());
    const std::string prefix = Prefix(isAdmin);

    auto catalogue = std::make_shared<AchievementsCatalogue>();
    ReadEntries(*catalogue, prefix);
    if (catalogue->IsEmpty) {
        // Tried only when no entry was found, so old data cannot displace entries in the current
        // format.
        if (auto old = ReadOldFormat(prefix, isAdmin)) catalogue = std::move(old);
    }

    // The cached catalogue is in place before the backend is asked, so that an answer that comes at once is
    // not overwritten by the older data.
    if (!catalogue->IsEmpty) SharedInstance() = catalogue;
    std::optional<CataloguePromise> backend;
    // An empty catalogue is sure to have a promise here; the step after the file read depends on
    // that.
    if (catalogue->IsEmpty || catalogue->IsOutDated) backend = LoadFromBackend(isAdmin);

    if (!catalogue->IsEmpty) {
        if (!isInit) {
            // Finishes on its own; a refusal leaves the cached catalogue in place.
            if (backend) backend->Catch([](const std::exception_ptr&) {});
            // The caller gets the older object even if a refresh is under way; the fresh one is
            // reached through Instance() or a later Get.
            return CataloguePromise::Resolved(catalogue);
        }
    }

    return StreamingAssets::GetObject(std::string(FILE_PATH))
        .Then([](const JSONObjectPtr& file) { return file; },
              [](const std::exception_ptr& error) -> JSONObjectPtr {
                  // A failed read becomes a null file, so that the next step decides what to fall
                  // back on.
                  DovixLog::Log(LogSource::Achievements, error);
                  return nullptr;
              })
        .Then([catalogue, backend, isAdmin, isInit](const JSONObjectPtr& file) -> CataloguePromise {
            // With neither file nor cache the caller waits for the backend and gets its rejection
            // too.
            if (!file && catalogue->IsEmpty) return *backend;
            if (backend) backend->Catch([](const std::exception_ptr&) {});
            // At start-up isInit keeps the player's cached values while the file brings the
            // definitions.
            catalogue->Init(file, true, isInit);
            SharedInstance() = catalogue;
            catalogue->Save(isAdmin);
            return CataloguePromise::Resolved(catalogue);
        });
}

void AchievementsCatalogue::Save(bool isAdmin) {
    auto keys = std::make_shared<Libs::JSON::JSONArray>();
    for (const auto& [id, achievement] : Achievements) {
        if (achievement) achievement->Save(isAdmin);
        keys->Add(Libs::JSON::ToNode(id));
    }
    DataCache::CacheJSONArray(std::string(KEYS_CACHE_KEY), keys, -1, TIME_UNIT::Milliseconds, false);
    StreamingAssets::SaveObject(std::string(FILE_PATH), ToJSON());
}

Engine::Promise<bool> AchievementsCatalogue::UpdateWithUserValues(const JSONObjectPtr& json) {
    std::vector<Engine::Promise<bool>> updates;
    if (!Libs::JSON::IsNullLike(json)) {
        for (const auto& id : json->Keys()) {
            const auto* achievement = Achievements.Find(id);
            const auto value = json->Get(id);
            if (!achievement || !*achievement || Libs::JSON::IsNullLike(value) || !value->IsNumber()) continue;
            const double number = value->AsDouble();
            // 3.0 passes, 3.5 and 2147483648 are skipped. NaN differs from itself and fails the
            // first test; an infinity fails a range test.
            if (std::trunc(number) != number || number < std::numeric_limits<std::int32_t>::min() ||
                number > std::numeric_limits<std::int32_t>::max()) {
                continue;
            }
            // The value is set, not added. This method does not call Save itself.
            updates.push_back((*achievement)->UpdateUserValueAndCheckReward(static_cast<std::int32_t>(number), false));
        }
    }
    return Engine::Promise<bool>::All(std::move(updates)).Then([](const std::vector<bool>& passed) {
        // The results are read after the updates have finished, so one passed threshold does not
        // cut short the others.
        for (const bool any : passed)
            if (any) return true;
        return false;
    });
}

void AchievementsCatalogue::RegisterActionToken(const std::string& achievementId,
                                                const std::optional<std::string>& actionId,
                                                const std::optional<std::string>& actionToken,
                                                std::int32_t thresholdIndex) {
    const auto* achievement = Achievements.Find(achievementId);
    if (!achievement || !*achievement) {
        // An unknown id is logged and ignored; the caller is not told.
        DovixLog::Log(LogSource::Achievements, std::string(kNotFound) + achievementId);
        return;
    }
    (*achievement)->RegisterActionToken(actionId, actionToken, thresholdIndex);
}

// Only the shared pointer is dropped: catalogues already handed out live on, and the cached
// entries stay.
void AchievementsCatalogue::ResetForTests() { SharedInstance().reset(); }

} // namespace Vorbex::Services::MetaGame::Achievements::Model
