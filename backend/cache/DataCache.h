#pragma once

#include "backend/cache/CachedData.h"
#include "backend/cache/TIME_UNIT.h"
#include "backend/settings/WorkspaceSettings.h"
#include "foundation/json/DictionnaryExtensions.h"
#include "foundation/json/JSONExtensions.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vorbex::Services::DevTools::Cache {

// The device's small state: JSON entries held in memory for the run and mirrored, one text per entry, in the
// engine's preferences store. Outside PRODUCTION every preferences key starts with the environment's name and
// "_" (except "WORKSPACE_SETTINGS" and "SYMBOLS"). Keys written without keep-on-logout are listed under
// "key_for_keys". A write is in memory at once; its preferences write happens on the main thread, at once when
// the caller is on it and otherwise in the next frame. An entry's text and the key list naming it are stored, or
// deleted, in one commit of the preferences store. Reads and removals belong on the main thread.
//
// Within a run the typed reads hand out the model instances the cache holds: a change to one is seen by the
// next read, while the stored text changes only when the entry is written again.
class DataCache {
public:
    using Environment = Nimbrel::OptionalEnvironment;
    using JSONNodePtr = Libs::JSON::JSONNodePtr;
    using JSONArrayPtr = std::shared_ptr<Libs::JSON::JSONArray>;
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;
    template <class T>
    using ModelList = Tools::Extensions::ModelList<T>;

    static constexpr std::string_view KEY_FOR_KEYS = "key_for_keys";

    // --- writes: the entry's lifetime is time x timeUnit (negative: never expires) ---------------------------

    static void CacheJSONArray(const std::string& key, JSONArrayPtr array, std::int64_t time = -1,
                               TIME_UNIT timeUnit = TIME_UNIT::Milliseconds, bool keepOnLogout = false,
                               Environment environment = std::nullopt);
    // A one-element array holding jsonObj.
    static void CacheJSONObject(const std::string& key, JSONObjectPtr jsonObj, std::int64_t time = -1,
                                TIME_UNIT timeUnit = TIME_UNIT::Milliseconds, bool keepOnLogout = false,
                                Environment environment = std::nullopt);
    // A one-element array holding {"value": value}.
    static void CacheValue(const std::string& key, JSONNodePtr value, std::int64_t time = -1,
                           TIME_UNIT timeUnit = TIME_UNIT::Milliseconds, bool keepOnLogout = false,
                           Environment environment = std::nullopt);
    template <Libs::JSON::JSONScalarValue V>
    static void CacheValue(const std::string& key, V&& value, std::int64_t time = -1,
                           TIME_UNIT timeUnit = TIME_UNIT::Milliseconds, bool keepOnLogout = false,
                           Environment environment = std::nullopt) {
        CacheValue(key, Libs::JSON::ToNode(std::forward<V>(value)), time, timeUnit, keepOnLogout, environment);
    }

    template <Tools::Extensions::JSONModel T>
    static void CacheOne(const std::string& key, std::shared_ptr<T> obj, std::int64_t time = -1,
                         TIME_UNIT timeUnit = TIME_UNIT::Milliseconds, bool keepOnLogout = false,
                         Environment environment = std::nullopt) {
        CacheList<T>(key, ModelList<T>{std::move(obj)}, time, timeUnit, keepOnLogout, environment);
    }
    // The models themselves become the entry's elements.
    template <Tools::Extensions::JSONModel T>
    static void CacheList(const std::string& key, const ModelList<T>& list, std::int64_t time = -1,
                          TIME_UNIT timeUnit = TIME_UNIT::Milliseconds, bool keepOnLogout = false,
                          Environment environment = std::nullopt) {
        CacheJSONArray(key, Tools::Extensions::JSONExtensions::SetIntoJSONArray<T>(list), time, timeUnit,
                       keepOnLogout, environment);
    }
    // No list removes the entry.
    template <Tools::Extensions::JSONModel T>
    static void CacheList(const std::string& key, const std::optional<ModelList<T>>& list, std::int64_t time = -1,
                          TIME_UNIT timeUnit = TIME_UNIT::Milliseconds, bool keepOnLogout = false,
                          Environment environment = std::nullopt) {
        if (!list) {
            RemoveOne(key, environment);
            return;
        }
        CacheList<T>(key, *list, time, timeUnit, keepOnLogout, environment);
    }
    // The map as one object (DictionnaryExtensions::ConvertToJSON), stored as by CacheJSONObject.
    template <class Map>
    static void CacheDictionary(const std::string& key, const Map& dictionary, std::int64_t time = -1,
                                TIME_UNIT timeUnit = TIME_UNIT::Milliseconds, bool keepOnLogout = false,
                                Environment environment = std::nullopt) {
        CacheJSONObject(key, Tools::Extensions::DictionnaryExtensions::ConvertToJSON(dictionary), time, timeUnit,
                        keepOnLogout, environment);
    }
    // A map of model lists, the same way.
    template <class Map>
    static void CacheListedDictionary(const std::string& key, const Map& dictionary, std::int64_t time = -1,
                                      TIME_UNIT timeUnit = TIME_UNIT::Milliseconds, bool keepOnLogout = false,
                                      Environment environment = std::nullopt) {
        CacheDictionary(key, dictionary, time, timeUnit, keepOnLogout, environment);
    }

    // --- reads: null for a missing or expired entry; cachedData receives the entry, valid or not -------------
    // forceReset is the loader's and changes nothing here.

    // A copy of a valid entry's array when it was already in memory (the caller's changes never reach the
    // cache); the entry's own array when it has just been read from the store.
    static JSONArrayPtr GetJSONArray(const std::string& key, std::shared_ptr<CachedData>& cachedData,
                                     bool forceReset = false, Environment environment = std::nullopt);
    static JSONArrayPtr GetJSONArray(const std::string& key, bool forceReset = false,
                                     Environment environment = std::nullopt);
    // The first element of a valid entry as an object: a plain element itself, a model's fresh ToJSON().
    static JSONObjectPtr GetJSONObject(const std::string& key, std::shared_ptr<CachedData>& cachedData,
                                       bool forceReset = false, Environment environment = std::nullopt);
    static JSONObjectPtr GetJSONObject(const std::string& key, bool forceReset = false,
                                       Environment environment = std::nullopt);
    // The "value" member of GetJSONObject(key) (a missing member's placeholder when it has none);
    // defaultValue when there is no object.
    static JSONNodePtr GetValue(const std::string& key, JSONNodePtr defaultValue = nullptr, bool forceReset = false,
                                Environment environment = std::nullopt);

    template <Tools::Extensions::JSONModel T>
    static std::optional<ModelList<T>> GetList(const std::string& key, std::shared_ptr<CachedData>& cachedData,
                                               bool /*forceReset*/ = false, Environment environment = std::nullopt) {
        Lookup(key, environment, cachedData);
        // Hold the entry, not the map slot: converting may run model code that writes the cache again.
        const std::shared_ptr<CachedData> entry = cachedData;
        if (!entry || !entry->IsValid()) return std::nullopt;
        return entry->ConvertToList<T>();
    }
    template <Tools::Extensions::JSONModel T>
    static std::optional<ModelList<T>> GetList(const std::string& key, bool forceReset = false,
                                               Environment environment = std::nullopt) {
        std::shared_ptr<CachedData> cachedData;
        return GetList<T>(key, cachedData, forceReset, environment);
    }

    template <Tools::Extensions::JSONModel T>
    static std::shared_ptr<T> GetOne(const std::string& key, std::shared_ptr<CachedData>& cachedData,
                                     bool forceReset = false, Environment environment = std::nullopt) {
        GetList<T>(key, cachedData, forceReset, environment);
        const std::shared_ptr<CachedData> entry = cachedData;
        if (!entry || !entry->IsValid()) return nullptr;
        return entry->Extract<T>(std::nullopt);
    }
    template <Tools::Extensions::JSONModel T>
    static std::shared_ptr<T> GetOne(const std::string& key, bool forceReset = false,
                                     Environment environment = std::nullopt) {
        std::shared_ptr<CachedData> cachedData;
        return GetOne<T>(key, cachedData, forceReset, environment);
    }

    template <Tools::Extensions::JSONModel T>
    static std::optional<Tools::Extensions::ModelDictionary<T>> GetDictionary(const std::string& key,
                                                                              bool forceReset = false,
                                                                              Environment environment = std::nullopt) {
        const auto json = GetJSONObject(key, forceReset, environment);
        if (!json) return std::nullopt;
        return Tools::Extensions::JSONExtensions::ConvertIntoDictionary<T>(json);
    }
    template <Tools::Extensions::JSONModel T>
    static std::optional<Tools::Extensions::ModelListedDictionary<T>> GetListedDictionary(
        const std::string& key, bool forceReset = false, Environment environment = std::nullopt) {
        const auto json = GetJSONObject(key, forceReset, environment);
        if (!json) return std::nullopt;
        return Tools::Extensions::JSONExtensions::ConvertIntoListedDictionary<T>(json);
    }

    // --- other operations -------------------------------------------------------------------------------------

    // Deletes one entry: the memory copy at once (and any preferences write still waiting for its frame); the
    // stored text and its place in the key list when the store holds it.
    static void RemoveOne(const std::string& key, Environment environment = std::nullopt);
    // RemoveOne for every key of the environment's key list, last first.
    static void RemoveAll(Environment environment = std::nullopt);
    // Empties the memory copies only; the next read of a key loads it from its stored text again.
    static void ClearLists();
    // Whether the preferences store holds the entry (memory is not consulted).
    static bool HasDataKey(const std::string& key, Environment environment = std::nullopt);
    // Whole milliseconds since 1970-01-01 00:00:00 UTC on the engine's clock.
    static double GetTimeStamp();

    // The preferences key of an entry.
    static std::string GetCacheKey(std::string_view key, Environment environment = std::nullopt);
    // Keys stored under their bare names in every environment.
    static bool NeedProdKey(std::string_view key);
    // Whether the current environment's key list has been loaded.
    static bool IsInitiliazed();

    static void ResetForTests();

private:
    enum class Source { None, Memory, Store };
    // The entry for key (memory first, then the store; an unreadable stored text is logged and removed).
    static Source Lookup(const std::string& key, Environment environment, std::shared_ptr<CachedData>& cachedData);
};

} // namespace Vorbex::Services::DevTools::Cache
