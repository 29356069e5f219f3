#pragma once

#include "backend/cache/CachedData.h"
#include "backend/cache/DataCache.h"
#include "backend/cache/TIME_UNIT.h"
#include "backend/packaged/StreamingAssets.h"
#include "backend/request/RequestsPool.h"
#include "backend/settings/WorkspaceSettings.h"
#include "engine/promise/Promise.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONExtensions.h"
#include "foundation/json/JSONObject.h"
#include "foundation/net/FormFile.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vorbex::Services::DevTools {

// How features read backend data: from the data cache when it holds a valid entry, else from the backend through
// the request sender, bridging the wait with an expired entry or a packaged file. Every backend answer is written
// to the cache under the caller's key and lifetime (when a key is given); list answers are merged into the cached
// models (IsSame / Update), so models handed out earlier keep their identity and take the new values. A backend
// request, once started, runs to its end and is cached even when the caller was answered otherwise.
//
// Requests that are not administrator calls and whose route lacks "public" are refused before anything is sent
// ("OFFLINE SELECTED"; "SETUP NO INTERNET" for maps): the caller still gets a valid or expired entry or the
// packaged file when one exists. Main thread only.
class DataLoader {
public:
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;
    using JSONArrayPtr = std::shared_ptr<Libs::JSON::JSONArray>;
    using Environment = Nimbrel::OptionalEnvironment;
    using FormFilePtr = std::shared_ptr<Request::FormFile>;
    using TIME_UNIT = Cache::TIME_UNIT;
    template <class T>
    using ModelList = Tools::Extensions::ModelList<T>;
    template <class T>
    using ModelDictionary = Tools::Extensions::ModelDictionary<T>;

    static constexpr std::string_view kOfflineSelected = "OFFLINE SELECTED";
    static constexpr std::string_view kSetupNoInternet = "SETUP NO INTERNET";
    static constexpr std::string_view kCannotResolveHost = "Cannot resolve destination host";

    // One model: the first of the list load (null for an empty list). dataKey: the key of "data" holding the
    // object; none means the whole "data".
    template <Tools::Extensions::JSONModel T>
    static Engine::Promise<std::shared_ptr<T>> GetOne(
        const std::string& route, const std::optional<std::string>& dataKey = std::nullopt,
        const JSONObjectPtr& parameters = nullptr, const std::optional<std::string>& cacheKey = std::nullopt,
        bool useAppSlug = true, const std::optional<std::string>& pathInStreamingAssets = std::nullopt,
        bool adminUse = false, bool poolRequest = false, bool forceReset = false, bool needSDKInitialized = true,
        FormFilePtr file = nullptr, std::int32_t nbCacheTime = 3, TIME_UNIT timeUnit = TIME_UNIT::Hours,
        Environment environment = std::nullopt) {
        return GetData<T>(route, dataKey, parameters, cacheKey, useAppSlug, false, pathInStreamingAssets, adminUse,
                          poolRequest, forceReset, needSDKInitialized, std::move(file), nbCacheTime, timeUnit,
                          environment)
            .Then([](const ModelList<T>& list) { return list.empty() ? std::shared_ptr<T>() : list.front(); });
    }

    // A list: dataKey (required) is the key of "data" holding the array.
    template <Tools::Extensions::JSONModel T>
    static Engine::Promise<ModelList<T>> GetList(
        const std::string& route, const std::optional<std::string>& dataKey = std::nullopt,
        const JSONObjectPtr& parameters = nullptr, const std::optional<std::string>& cacheKey = std::nullopt,
        bool useAppSlug = true, const std::optional<std::string>& pathInStreamingAssets = std::nullopt,
        bool adminUse = false, bool poolRequest = false, bool forceReset = false, bool needSDKInitialized = true,
        FormFilePtr file = nullptr, std::int32_t nbCacheTime = 3, TIME_UNIT timeUnit = TIME_UNIT::Hours,
        Environment environment = std::nullopt) {
        return GetData<T>(route, dataKey, parameters, cacheKey, useAppSlug, true, pathInStreamingAssets, adminUse,
                          poolRequest, forceReset, needSDKInitialized, std::move(file), nbCacheTime, timeUnit,
                          environment);
    }

    // The list load for a plain array: the backend's array is kept and cached as it came.
    static Engine::Promise<JSONArrayPtr> GetJSONArray(
        const std::string& route, const std::optional<std::string>& dataKey = std::nullopt,
        const JSONObjectPtr& parameters = nullptr, const std::optional<std::string>& cacheKey = std::nullopt,
        bool useAppSlug = true, const std::optional<std::string>& pathInStreamingAssets = std::nullopt,
        bool adminUse = false, bool poolRequest = false, bool forceReset = false, bool needSDKInitialized = true,
        FormFilePtr file = nullptr, std::int32_t nbCacheTime = 3, TIME_UNIT timeUnit = TIME_UNIT::Hours,
        Environment environment = std::nullopt);

    // A map of models, each key of the answer's object becoming its model's id. Only a valid entry answers from
    // the cache. (needSDKInitialized comes before forceReset here, and there is no file.)
    template <Tools::Extensions::JSONModel T>
    static Engine::Promise<ModelDictionary<T>> GetMap(
        const std::string& route, const std::optional<std::string>& dataKey = std::nullopt,
        const JSONObjectPtr& parameters = nullptr, const std::optional<std::string>& cacheKey = std::nullopt,
        bool useAppSlug = true, const std::optional<std::string>& pathInStreamingAssets = std::nullopt,
        bool adminUse = false, bool poolRequest = false, bool needSDKInitialized = true, bool forceReset = false,
        std::int32_t nbCacheTime = 3, TIME_UNIT timeUnit = TIME_UNIT::Hours, Environment environment = std::nullopt);

    // Replays the request pool.
    static Engine::Promise<bool> FlushRequestsPool(bool isSDKInit = false);
    // The one pool, loaded from the data cache on first use.
    static std::shared_ptr<Request::RequestsPool> REQUESTS_POOL();

    // Lets the data layer below (the saved-data store) reach this loader and the request sender.
    static void RegisterHooks();
    static void ResetForTests();

private:
    template <class Answer>
    struct Load {
        std::optional<std::string> cacheKey;
        std::int32_t nbCacheTime = 3;
        TIME_UNIT timeUnit = TIME_UNIT::Hours;
        Environment environment;
        // The backend's converted answer, once it has come.
        std::optional<Answer> answer;
        bool cached = false;
    };

    template <Tools::Extensions::JSONModel T>
    static Engine::Promise<ModelList<T>> GetData(const std::string& route, const std::optional<std::string>& dataKey,
                                                 const JSONObjectPtr& parameters,
                                                 const std::optional<std::string>& cacheKey, bool useAppSlug,
                                                 bool isList, const std::optional<std::string>& pathInStreamingAssets,
                                                 bool adminUse, bool poolRequest, bool forceReset,
                                                 bool needSDKInitialized, FormFilePtr file, std::int32_t nbCacheTime,
                                                 TIME_UNIT timeUnit, Environment environment);

    template <Tools::Extensions::JSONModel T>
    static void MergeAndCache(Load<ModelList<T>>& load, const JSONArrayPtr& array);

    // The backend request; an array of the payload (for one object, an array holding it, or nothing).
    static Engine::Promise<JSONArrayPtr> GetInternetArray(const std::string& route,
                                                          const std::optional<std::string>& dataKey,
                                                          const JSONObjectPtr& parameters, bool useAppSlug,
                                                          bool isList, bool adminUse, bool poolRequest,
                                                          bool needSDKInitialized, const FormFilePtr& file);
    static Engine::Promise<JSONObjectPtr> GetInternetObject(const std::string& route,
                                                            const std::optional<std::string>& dataKey,
                                                            const JSONObjectPtr& parameters, bool useAppSlug,
                                                            bool adminUse, bool poolRequest, bool needSDKInitialized,
                                                            const FormFilePtr& file);

    // The packaged file's answer, or the backend's when the file gives nothing or fails.
    template <class Node>
    static Engine::Promise<std::shared_ptr<Node>> FileOr(const Engine::Promise<std::shared_ptr<Node>>& file,
                                                         const Engine::Promise<std::shared_ptr<Node>>& backend) {
        using Result = Engine::Promise<std::shared_ptr<Node>>;
        return file.Then(
            [backend](const std::shared_ptr<Node>& value) -> Result {
                if (Libs::JSON::IsNullLike(value.get())) return backend;
                return Result::Resolved(value);
            },
            [backend](const std::exception_ptr&) -> Result { return backend; });
    }
};

template <Tools::Extensions::JSONModel T>
void DataLoader::MergeAndCache(Load<ModelList<T>>& load, const JSONArrayPtr& array) {
    ModelList<T> list = Tools::Extensions::JSONExtensions::ConvertIntoList<T>(array).value_or(ModelList<T>{});
    if (!load.cacheKey) {
        load.answer = std::move(list);
        load.cached = true;
        return;
    }
    std::shared_ptr<Cache::CachedData> cachedData;
    Cache::DataCache::GetJSONArray(*load.cacheKey, cachedData, false, load.environment);
    if (cachedData) {
        if (const auto cachedModels = cachedData->ConvertToList<T>()) {
            // The cached list itself stays as it is: one cached model may take several positions.
            for (auto& item : list) {
                if (!item) continue;
                for (const auto& model : *cachedModels) {
                    if (!model || !item->IsSame(model)) continue;
                    model->Update(item);
                    item = model;
                    break;
                }
            }
        }
    }
    Cache::DataCache::CacheList<T>(*load.cacheKey, list, load.nbCacheTime, load.timeUnit, false, load.environment);
    load.answer = std::move(list);
    load.cached = true;
}

template <Tools::Extensions::JSONModel T>
Engine::Promise<DataLoader::ModelList<T>> DataLoader::GetData(
    const std::string& route, const std::optional<std::string>& dataKey, const JSONObjectPtr& parameters,
    const std::optional<std::string>& cacheKey, bool useAppSlug, bool isList,
    const std::optional<std::string>& pathInStreamingAssets, bool adminUse, bool poolRequest, bool forceReset,
    bool needSDKInitialized, FormFilePtr file, std::int32_t nbCacheTime, TIME_UNIT timeUnit,
    Environment environment) {
    using Result = Engine::Promise<ModelList<T>>;
    try {
        const bool force = forceReset && adminUse;
        std::shared_ptr<Cache::CachedData> cachedData;
        if (cacheKey && !force) {
            if (auto list = Cache::DataCache::GetList<T>(*cacheKey, cachedData, false, environment))
                return Result::Resolved(std::move(*list));
        }

        auto load = std::make_shared<Load<ModelList<T>>>();
        load->cacheKey = cacheKey;
        load->nbCacheTime = nbCacheTime;
        load->timeUnit = timeUnit;
        load->environment = environment;

        const auto backend = GetInternetArray(route, dataKey, parameters, useAppSlug, isList, adminUse, poolRequest,
                                              needSDKInitialized, file)
                                 .Then([load](const JSONArrayPtr& array) {
                                     MergeAndCache<T>(*load, array);
                                     return array;
                                 });

        if (cachedData) {
            if (auto expired = cachedData->ConvertToList<T>()) return Result::Resolved(std::move(*expired));
        }

        auto source = backend;
        if (pathInStreamingAssets && !force)
            source = FileOr(Tools::Plexa::StreamingAssets::GetArray(*pathInStreamingAssets, environment), backend);
        return source.Then([load](const JSONArrayPtr& array) -> ModelList<T> {
            // The backend wins over the file.
            if (load->answer) return *load->answer;
            ModelList<T> list =
                Tools::Extensions::JSONExtensions::ConvertIntoList<T>(array).value_or(ModelList<T>{});
            if (load->cacheKey && !load->cached) {
                Cache::DataCache::CacheList<T>(*load->cacheKey, list, load->nbCacheTime, load->timeUnit, false,
                                               load->environment);
            }
            return list;
        });
    } catch (...) {
        return Result::Rejected(std::current_exception());
    }
}

template <Tools::Extensions::JSONModel T>
Engine::Promise<DataLoader::ModelDictionary<T>> DataLoader::GetMap(
    const std::string& route, const std::optional<std::string>& dataKey, const JSONObjectPtr& parameters,
    const std::optional<std::string>& cacheKey, bool useAppSlug,
    const std::optional<std::string>& pathInStreamingAssets, bool adminUse, bool poolRequest, bool needSDKInitialized,
    bool forceReset, std::int32_t nbCacheTime, TIME_UNIT timeUnit, Environment environment) {
    using Map = ModelDictionary<T>;
    using Result = Engine::Promise<Map>;
    try {
        const bool force = forceReset && adminUse;
        if (cacheKey && !force) {
            if (auto map = Cache::DataCache::GetDictionary<T>(*cacheKey, false, environment))
                return Result::Resolved(std::move(*map));
        }

        auto load = std::make_shared<Load<Map>>();
        load->cacheKey = cacheKey;
        load->nbCacheTime = nbCacheTime;
        load->timeUnit = timeUnit;
        load->environment = environment;

        const auto backend =
            GetInternetObject(route, dataKey, parameters, useAppSlug, adminUse, poolRequest, needSDKInitialized, {})
                .Then([load](const JSONObjectPtr& object) {
                    auto map = Tools::Extensions::JSONExtensions::ConvertIntoDictionary<T>(object);
                    if (load->cacheKey) {
                        Cache::DataCache::CacheDictionary(*load->cacheKey, map, load->nbCacheTime, load->timeUnit,
                                                          false, load->environment);
                    }
                    load->answer = std::move(map);
                    load->cached = true;
                    return object;
                });

        auto source = backend;
        if (pathInStreamingAssets && !force)
            source = FileOr(Tools::Plexa::StreamingAssets::GetObject(*pathInStreamingAssets, environment), backend);
        return source.Then([load](const JSONObjectPtr& object) -> Map {
            if (load->cacheKey && load->cached) {
                if (auto map = Cache::DataCache::GetDictionary<T>(*load->cacheKey, false, load->environment))
                    return std::move(*map);
            }
            auto map = Tools::Extensions::JSONExtensions::ConvertIntoDictionary<T>(object);
            if (load->cacheKey) {
                Cache::DataCache::CacheDictionary(*load->cacheKey, map, load->nbCacheTime, load->timeUnit, false,
                                                  load->environment);
            }
            return map;
        });
    } catch (...) {
        return Result::Rejected(std::current_exception());
    }
}

} // namespace Vorbex::Services::DevTools
