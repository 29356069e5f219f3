#include "backend/cache/DataCache.h"

#include "engine/core/MainThread.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesBatch.h"
#include "engine/settings/Clock.h"
#include "foundation/json/JSON.h"
#include "foundation/log/DovixLog.h"
#include "foundation/threading/MainThreadExecutor.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace Vorbex::Services::DevTools::Cache {
namespace {

using Libs::JSON::JSONArray;
using Libs::JSON::JSONNode;
using Nimbrel::WorkspaceSettings;
using ENVIRONMENT = WorkspaceSettings::ENVIRONMENT;
using Vorbex::Services::UI::Orlacon::DovixLog;

// Preferences work still waiting for its frame, per preferences key. Operations are numbered in the order they
// were asked for, so a write that runs late can tell whether the entry was removed since, and a late deletion
// whether the entry was written again since.
struct KeyOperations {
    std::shared_ptr<CachedData> entry; // the latest entry written and not yet stored
    int outstanding = 0;
    std::uint64_t lastWrite = 0;
    std::uint64_t lastRemoval = 0;
};

// Writes may come from any thread, so the maps are guarded; the lock is never held while model code, the log
// or the preferences store run.
struct CacheState {
    std::mutex mutex;
    // Memory copies by preferences key, so each environment keeps its own.
    std::unordered_map<std::string, std::shared_ptr<CachedData>> memory;
    std::unordered_map<std::string, KeyOperations> operations;
    std::uint64_t operationCount = 0;
    // One key list per environment, each loaded from its own "key_for_keys" on first use.
    std::map<ENVIRONMENT, std::shared_ptr<JSONArray>> keyLists;
};

CacheState& State() {
    static CacheState state;
    return state;
}

ENVIRONMENT Resolve(const DataCache::Environment& environment) {
    return environment.value_or(WorkspaceSettings::GetEnvironment());
}

void ExecuteOnMainThread(std::function<void()> action) {
    if (Engine::MainThread::IsCurrent()) action();
    else Vorbex::Tools::Plexa::MainThreadExecutor::ExecuteInUpdate(std::move(action));
}

// CheckIfInitialized / Initialize, per environment.
std::shared_ptr<JSONArray> KeyList(ENVIRONMENT environment) {
    auto& state = State();
    {
        std::lock_guard lock(state.mutex);
        if (const auto found = state.keyLists.find(environment); found != state.keyLists.end()) return found->second;
    }
    auto list = std::make_shared<JSONArray>();
    const std::string text = Engine::Preferences::GetString(DataCache::GetCacheKey(DataCache::KEY_FOR_KEYS, environment));
    if (!text.empty()) {
        try {
            if (auto stored = std::dynamic_pointer_cast<JSONArray>(Libs::JSON::JSON::Parse(text))) list = std::move(stored);
        } catch (const std::exception&) {
            // An unreadable list starts empty.
        }
    }
    std::lock_guard lock(state.mutex);
    return state.keyLists.try_emplace(environment, std::move(list)).first->second;
}

bool ListHas(const JSONArray& list, std::string_view key) {
    for (const auto& element : list)
        if (JSONNode::AreEqual(element, key)) return true;
    return false;
}

void StoreKeyList(ENVIRONMENT environment) {
    const auto list = KeyList(environment);
    auto& state = State();
    std::string text;
    {
        std::lock_guard lock(state.mutex);
        text = list->ToString();
    }
    Engine::Preferences::SetString(DataCache::GetCacheKey(DataCache::KEY_FOR_KEYS, environment), text);
}

void FinishOperation(CacheState& state, const std::string& cacheKey, KeyOperations& operations) {
    if (--operations.outstanding == 0) state.operations.erase(cacheKey);
}

// The preferences half of a write, on the main thread.
void StoreEntry(const std::string& cacheKey, std::uint64_t id, const std::string& key, bool keepOnLogout,
                ENVIRONMENT environment) {
    auto& state = State();
    std::shared_ptr<CachedData> entry;
    {
        std::lock_guard lock(state.mutex);
        const auto found = state.operations.find(cacheKey);
        if (found == state.operations.end()) return;
        const bool removed = found->second.lastRemoval > id;
        if (!removed) entry = std::exchange(found->second.entry, nullptr);
        FinishOperation(state, cacheKey, found->second);
        if (removed) return;
    }
    // No entry: a later write has stored its own already. Written out first: model code runs outside the batch.
    const std::optional<std::string> text = entry ? std::optional(entry->ToString()) : std::nullopt;
    // The text and the key list naming it are one commit, so a killed process never keeps one without the other.
    Engine::PreferencesBatch batch(Engine::Preferences::Store());
    if (text) Engine::Preferences::SetString(cacheKey, *text);
    if (!keepOnLogout) {
        const auto list = KeyList(environment);
        bool added = false;
        {
            std::lock_guard lock(state.mutex);
            if (!ListHas(*list, key)) {
                list->Add(Libs::JSON::MakeTextNode(key));
                added = true;
            }
        }
        if (added) StoreKeyList(environment);
    }
    batch.Commit();
    Engine::Preferences::Save();
}

// The preferences half of a removal, on the main thread.
void DeleteEntry(const std::string& cacheKey, std::uint64_t id, ENVIRONMENT environment) {
    auto& state = State();
    bool writtenSince = false;
    {
        std::lock_guard lock(state.mutex);
        const auto found = state.operations.find(cacheKey);
        if (found == state.operations.end()) return;
        writtenSince = found->second.lastWrite > id;
        FinishOperation(state, cacheKey, found->second);
    }
    Engine::PreferencesBatch batch(Engine::Preferences::Store());
    // Written again since the removal: that write stores its own text.
    if (!writtenSince) Engine::Preferences::DeleteKey(cacheKey);
    StoreKeyList(environment);
    batch.Commit();
    Engine::Preferences::Save();
}

} // namespace

bool DataCache::NeedProdKey(std::string_view key) { return key == "WORKSPACE_SETTINGS" || key == "SYMBOLS"; }

std::string DataCache::GetCacheKey(std::string_view key, Environment environment) {
    const ENVIRONMENT resolved = Resolve(environment);
    if (resolved == ENVIRONMENT::PRODUCTION || NeedProdKey(key)) return std::string(key);
    std::string cacheKey(WorkspaceSettings::EnvironmentName(resolved));
    cacheKey += '_';
    cacheKey += key;
    return cacheKey;
}

bool DataCache::IsInitiliazed() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.keyLists.contains(WorkspaceSettings::GetEnvironment());
}

double DataCache::GetTimeStamp() { return static_cast<double>(Engine::Clock::UtcNowMilliseconds()); }

bool DataCache::HasDataKey(const std::string& key, Environment environment) {
    KeyList(Resolve(environment));
    return Engine::Preferences::HasKey(GetCacheKey(key, environment));
}

void DataCache::CacheJSONArray(const std::string& key, JSONArrayPtr array, std::int64_t time, TIME_UNIT timeUnit,
                               bool keepOnLogout, Environment environment) {
    const ENVIRONMENT resolved = Resolve(environment);
    KeyList(resolved);
    auto entry = std::make_shared<CachedData>(std::move(array), LifetimeMilliseconds(time, timeUnit), GetTimeStamp());
    std::string cacheKey = GetCacheKey(key, resolved);
    std::uint64_t id = 0;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        state.memory.insert_or_assign(cacheKey, entry);
        auto& operations = state.operations[cacheKey];
        operations.entry = std::move(entry);
        ++operations.outstanding;
        id = operations.lastWrite = ++state.operationCount;
    }
    ExecuteOnMainThread([cacheKey = std::move(cacheKey), id, key, keepOnLogout, resolved] {
        StoreEntry(cacheKey, id, key, keepOnLogout, resolved);
    });
}

void DataCache::CacheJSONObject(const std::string& key, JSONObjectPtr jsonObj, std::int64_t time, TIME_UNIT timeUnit,
                                bool keepOnLogout, Environment environment) {
    auto array = std::make_shared<JSONArray>();
    array->Add(JSONNodePtr(std::move(jsonObj)));
    CacheJSONArray(key, std::move(array), time, timeUnit, keepOnLogout, environment);
}

void DataCache::CacheValue(const std::string& key, JSONNodePtr value, std::int64_t time, TIME_UNIT timeUnit,
                           bool keepOnLogout, Environment environment) {
    auto json = std::make_shared<Libs::JSON::JSONObject>();
    json->Set("value", std::move(value));
    CacheJSONObject(key, std::move(json), time, timeUnit, keepOnLogout, environment);
}

DataCache::Source DataCache::Lookup(const std::string& key, Environment environment,
                                    std::shared_ptr<CachedData>& cachedData) {
    cachedData = nullptr;
    const ENVIRONMENT resolved = Resolve(environment);
    KeyList(resolved);
    const std::string cacheKey = GetCacheKey(key, resolved);
    auto& state = State();
    {
        std::lock_guard lock(state.mutex);
        if (const auto found = state.memory.find(cacheKey); found != state.memory.end()) {
            cachedData = found->second;
            return Source::Memory;
        }
        // Removed, and the stored text not deleted yet: gone all the same.
        if (const auto found = state.operations.find(cacheKey);
            found != state.operations.end() && found->second.lastRemoval > found->second.lastWrite)
            return Source::None;
    }
    const std::string text = Engine::Preferences::GetString(cacheKey);
    if (text.empty()) return Source::None;
    std::shared_ptr<CachedData> entry;
    try {
        const auto json = Libs::JSON::JSON::Parse(text);
        const auto object = json ? json->AsObject() : nullptr;
        if (!object) throw std::runtime_error("the stored text of " + cacheKey + " is not a JSON object");
        entry = std::make_shared<CachedData>(object);
    } catch (const std::exception& e) {
        DovixLog::LogError(std::string("Error : ") + e.what());
        RemoveOne(key, resolved);
        return Source::None;
    }
    std::lock_guard lock(state.mutex);
    // A write that came in meanwhile wins over the stored text.
    cachedData = state.memory.try_emplace(cacheKey, std::move(entry)).first->second;
    return Source::Store;
}

DataCache::JSONArrayPtr DataCache::GetJSONArray(const std::string& key, std::shared_ptr<CachedData>& cachedData,
                                                bool /*forceReset*/, Environment environment) {
    const Source source = Lookup(key, environment, cachedData);
    const std::shared_ptr<CachedData> entry = cachedData;
    if (!entry || !entry->IsValid()) return nullptr;
    if (source == Source::Store) return entry->GetJSONArray();
    // Written out and read back, so the caller's changes never reach the memory copy.
    const auto data = entry->Data();
    return std::dynamic_pointer_cast<JSONArray>(Libs::JSON::JSON::Parse(data->ToString()));
}

DataCache::JSONArrayPtr DataCache::GetJSONArray(const std::string& key, bool forceReset, Environment environment) {
    std::shared_ptr<CachedData> cachedData;
    return GetJSONArray(key, cachedData, forceReset, environment);
}

DataCache::JSONObjectPtr DataCache::GetJSONObject(const std::string& key, std::shared_ptr<CachedData>& cachedData,
                                                  bool /*forceReset*/, Environment environment) {
    // The array copy GetJSONArray would make is never looked at here, so it is not made.
    Lookup(key, environment, cachedData);
    const std::shared_ptr<CachedData> entry = cachedData;
    if (!entry || !entry->IsValid() || entry->Data()->Count() == 0) return nullptr;
    const auto first = entry->Data()->Get(0);
    return first ? first->AsObject() : nullptr;
}

DataCache::JSONObjectPtr DataCache::GetJSONObject(const std::string& key, bool forceReset, Environment environment) {
    std::shared_ptr<CachedData> cachedData;
    return GetJSONObject(key, cachedData, forceReset, environment);
}

DataCache::JSONNodePtr DataCache::GetValue(const std::string& key, JSONNodePtr defaultValue, bool forceReset,
                                           Environment environment) {
    const auto json = GetJSONObject(key, forceReset, environment);
    if (!json) return defaultValue;
    return json->Get("value");
}

void DataCache::RemoveOne(const std::string& key, Environment environment) {
    const ENVIRONMENT resolved = Resolve(environment);
    const auto list = KeyList(resolved);
    std::string cacheKey = GetCacheKey(key, resolved);
    auto& state = State();
    {
        // The memory copy and a write still waiting for its frame go whatever the store holds, so a removal
        // is never undone by a late write.
        std::lock_guard lock(state.mutex);
        state.memory.erase(cacheKey);
        if (const auto found = state.operations.find(cacheKey); found != state.operations.end()) {
            found->second.entry = nullptr;
            found->second.lastRemoval = ++state.operationCount;
        }
    }
    if (!Engine::Preferences::HasKey(cacheKey)) return;
    std::uint64_t id = 0;
    {
        std::lock_guard lock(state.mutex);
        for (int i = list->Count() - 1; i >= 0; --i) {
            if (JSONNode::AreEqual(list->Get(i), std::string_view(key))) {
                list->Remove(i);
                break;
            }
        }
        auto& operations = state.operations[cacheKey];
        ++operations.outstanding;
        id = operations.lastRemoval = ++state.operationCount;
    }
    ExecuteOnMainThread([cacheKey = std::move(cacheKey), id, resolved] { DeleteEntry(cacheKey, id, resolved); });
}

void DataCache::RemoveAll(Environment environment) {
    const ENVIRONMENT resolved = Resolve(environment);
    const auto list = KeyList(resolved);
    std::vector<JSONNodePtr> keys;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        keys = list->Children();
    }
    for (auto element = keys.rbegin(); element != keys.rend(); ++element) {
        try {
            RemoveOne((*element)->Value(), resolved);
        } catch (const std::exception& e) {
            DovixLog::LogError(e);
        }
    }
}

void DataCache::ClearLists() {
    KeyList(WorkspaceSettings::GetEnvironment());
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.memory.clear();
}

void DataCache::ResetForTests() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.memory.clear();
    state.operations.clear();
    state.operationCount = 0;
    state.keyLists.clear();
}

} // namespace Vorbex::Services::DevTools::Cache
