/*
 * Loads JSON arrays and objects from the backend, with a cache, packaged files and a pool of
 * requests to replay around it. GetJSONArray tries the cache first, then starts the request
 * through GetInternetArray and may answer from an expired entry or a packaged file; Fetch does the
 * sending and the pooling. The pool is one shared object made on demand. RegisterHooks must run
 * before the layer below can reach this code through RequestHooks.
 */
#include "backend/loader/DataLoader.h"

#include "backend/hooks/RequestHooks.h"
#include "backend/request/APIRequest.h"
#include "backend/request/APIResponse.h"
#include "backend/request/RequestHandler.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Vorbex::Services::DevTools {
namespace {

using Libs::JSON::JSONArray;
using Libs::JSON::JSONNodePtr;
using Libs::JSON::JSONObject;
using Request::APIRequest;
using Request::RequestHandler;
using ResponsePromise = Engine::Promise<RequestHandler::ResponsePtr>;

std::shared_ptr<Request::RequestsPool>& PoolSlot() {
    static std::shared_ptr<Request::RequestsPool> pool;
    return pool;
}

// Without admin use a route must contain "public" somewhere in its text, in that exact case, to be
// sent.
bool IsRefused(const std::string& route, bool adminUse) {
    return !adminUse && route.find("public") == std::string::npos;
}

// What a pooled request keeps: the caller's fields as they were when it was made.
JSONNodePtr CopyOf(const JSONNodePtr& node) {
    // Arrays and objects are rebuilt at every depth, so later edits by the caller do not reach the
    // copy. Other nodes are shared, not cloned.
    if (!node) return node;
    if (const auto array = std::dynamic_pointer_cast<JSONArray>(node)) {
        auto copy = std::make_shared<JSONArray>();
        for (const JSONNodePtr& element : array->Children()) copy->Add(CopyOf(element));
        return copy;
    }
    if (const auto object = std::dynamic_pointer_cast<JSONObject>(node)) {
        auto copy = std::make_shared<JSONObject>();
        for (const auto& [key, value] : *object) copy->Set(key, CopyOf(value));
        return copy;
    }
    return node;
}

std::string MessageOf(const std::exception_ptr& error) {
    // Rethrowing is the way to look inside an exception_ptr. Anything not derived from
    // std::exception gives an empty message, which matches no known text.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return std::string();
    }
}

// Sends the request, after replaying the pool when asked; a host that cannot be resolved pools it.
template <class Payload, class Extract>
Engine::Promise<Payload> Fetch(const std::string& route, const DataLoader::JSONObjectPtr& parameters,
                               bool useAppSlug, bool adminUse, bool poolRequest, bool needSDKInitialized,
                               const DataLoader::FormFilePtr& file, Extract extract) {
    // The copy is taken before anything is sent, because the caller may change the parameters
    // while the request is under way. Null parameters stay null.
    const auto pooled = poolRequest ? std::dynamic_pointer_cast<JSONObject>(CopyOf(parameters)) : nullptr;
    // Everything is captured by value, since with pooling this runs after the flush, when the
    // caller's references may be gone.
    auto send = [route, parameters, useAppSlug, adminUse, needSDKInitialized, file]() {
        if (adminUse) return RequestHandler::PostAsAdmin(route, parameters, useAppSlug, false, file, std::nullopt);
        return RequestHandler::Post(route, parameters, needSDKInitialized, file);
    };
    // Pooled requests go out before the new one. If the flush fails, send never runs and the
    // failure reaches the Catch below, where an unresolved host pools this request too.
    ResponsePromise response = poolRequest ? DataLoader::FlushRequestsPool(false).Then([send](bool) { return send(); })
                                           : send();
    return response.Then(std::move(extract))
        .Catch([route, pooled, useAppSlug, poolRequest](const std::exception_ptr& error) {
            // Only an exact match of the message pools the request; other failures are just passed
            // on.
            if (poolRequest && MessageOf(error) == DataLoader::kCannotResolveHost)
                DataLoader::REQUESTS_POOL()->AddRequest(std::make_shared<APIRequest>(route, pooled, useAppSlug));
            // The caller sees the failure even when the request was pooled for later.
            return Engine::Promise<Payload>::Rejected(error);
        });
}

} // namespace

Engine::Promise<DataLoader::JSONArrayPtr> DataLoader::GetInternetArray(
    const std::string& route, const std::optional<std::string>& dataKey, const JSONObjectPtr& parameters,
    bool useAppSlug, bool isList, bool adminUse, bool poolRequest, bool needSDKInitialized, const FormFilePtr& file) {
    // GetInternetObject refuses with a different message, so a caller comparing texts must know
    // which of the two it called.
    if (IsRefused(route, adminUse))
        return Engine::Promise<JSONArrayPtr>::Rejected(std::runtime_error(std::string(kOfflineSelected)));
    return Fetch<JSONArrayPtr>(
        route, parameters, useAppSlug, adminUse, poolRequest, needSDKInitialized, file,
        [dataKey, isList](const RequestHandler::ResponsePtr& response) -> JSONArrayPtr {
            const auto& data = response->Data;
            if (isList) {
                // Thrown inside the promise chain, this reaches the caller as a rejection, and
                // only after the request has been answered.
                if (!dataKey) throw std::runtime_error("dataKey should be defined");
                // A payload that is no array reads as an empty one.
                auto array = data ? data->Get(*dataKey)->AsArray() : nullptr;
                return array ? array : std::make_shared<JSONArray>();
            }
            auto array = std::make_shared<JSONArray>();
            // A single object is wrapped so that both modes return an array: one element when
            // there is data, none when there is not.
            if (data) array->Add(dataKey ? JSONNodePtr(data->Get(*dataKey)->AsObject()) : JSONNodePtr(data));
            return array;
        });
}

Engine::Promise<DataLoader::JSONObjectPtr> DataLoader::GetInternetObject(
    const std::string& route, const std::optional<std::string>& dataKey, const JSONObjectPtr& parameters,
    bool useAppSlug, bool adminUse, bool poolRequest, bool needSDKInitialized, const FormFilePtr& file) {
    if (IsRefused(route, adminUse))
        return Engine::Promise<JSONObjectPtr>::Rejected(std::runtime_error(std::string(kSetupNoInternet)));
    return Fetch<JSONObjectPtr>(route, parameters, useAppSlug, adminUse, poolRequest, needSDKInitialized, file,
                                [dataKey](const RequestHandler::ResponsePtr& response) -> JSONObjectPtr {
                                    const auto& data = response->Data;
                                    // Without a key the whole data object is the answer, and
                                    // missing data gives null, not an error.
                                    if (!dataKey || !data) return data;
                                    return data->Get(*dataKey)->AsObject();
                                });
}

Engine::Promise<DataLoader::JSONArrayPtr> DataLoader::GetJSONArray(
    const std::string& route, const std::optional<std::string>& dataKey, const JSONObjectPtr& parameters,
    const std::optional<std::string>& cacheKey, bool useAppSlug,
    const std::optional<std::string>& pathInStreamingAssets, bool adminUse, bool poolRequest, bool forceReset,
    bool needSDKInitialized, FormFilePtr file,
    std::int32_t nbCacheTime, TIME_UNIT timeUnit, Environment environment) {
    using Result = Engine::Promise<JSONArrayPtr>;
    try {
        // A reset counts only together with admin use. It skips both the cache lookup and the
        // packaged file, leaving the backend as the only source.
        const bool force = forceReset && adminUse;
        std::shared_ptr<Cache::CachedData> cachedData;
        if (cacheKey && !force) {
            // cachedData is passed by reference so that an entry that gives no array here can
            // still be used further down.
            if (auto array = Cache::DataCache::GetJSONArray(*cacheKey, cachedData, false, environment))
                return Result::Resolved(std::move(array));
        }

        // The callbacks below share this state and can run after this method has returned, so it
        // lives on the heap.
        auto load = std::make_shared<Load<JSONArrayPtr>>();
        load->cacheKey = cacheKey;
        load->nbCacheTime = nbCacheTime;
        load->timeUnit = timeUnit;
        load->environment = environment;

        // The request starts before the expired entry is considered. A caller who gets old data
        // therefore still causes the cache to be renewed for the next call.
        const auto backend = GetInternetArray(route, dataKey, parameters, useAppSlug, true, adminUse, poolRequest,
                                              needSDKInitialized, file)
                                 .Then([load](const JSONArrayPtr& array) {
                                     // Recording the answer lets the final step prefer it over a
                                     // packaged array that arrives later.
                                     load->answer = array;
                                     if (load->cacheKey) {
                                         Cache::DataCache::CacheJSONArray(*load->cacheKey, array, load->nbCacheTime,
                                                                          load->timeUnit, false, load->environment);
                                     }
                                     load->cached = true;
                                     return array;
                                 });

        if (cachedData) {
            // The expired array is returned at once, so the caller does not wait for the backend
            // and does not see this request's outcome.
            if (auto expired = cachedData->GetJSONArray()) return Result::Resolved(std::move(expired));
        }

        auto source = backend;
        if (pathInStreamingAssets && !force)
            source = FileOr(Tools::Plexa::StreamingAssets::GetArray(*pathInStreamingAssets, environment), backend);
        return source.Then([load](const JSONArrayPtr& array) {
            // A backend answer that is already in wins over the array from the chosen source.
            if (load->answer) return *load->answer;
            // With no backend answer yet, the array at hand is cached for now; the backend
            // callback writes its own array under the same key if it succeeds later.
            if (load->cacheKey && !load->cached) {
                Cache::DataCache::CacheJSONArray(*load->cacheKey, array, load->nbCacheTime, load->timeUnit, false,
                                                 load->environment);
            }
            return array;
        });
    } catch (...) {
        // Errors thrown before a promise exists, for example by the cache lookup, become
        // rejections, so callers handle failure in one place.
        return Result::Rejected(std::current_exception());
    }
}

Engine::Promise<bool> DataLoader::FlushRequestsPool(bool isSDKInit) {
    try {
        // isSDKInit is handed on unchanged; Fetch passes false when it flushes ahead of a new
        // request.
        return REQUESTS_POOL()->Flush(isSDKInit);
    } catch (...) {
        return Engine::Promise<bool>::Rejected(std::current_exception());
    }
}

std::shared_ptr<Request::RequestsPool> DataLoader::REQUESTS_POOL() {
    auto& pool = PoolSlot();
    // Created on first use, and again after ResetForTests. There is no lock, so two threads must
    // not make the first call together.
    if (!pool) pool = std::make_shared<Request::RequestsPool>();
    return pool;
}

void DataLoader::RegisterHooks() {
    Request::RequestHooks::SetLoaderGetOne([](const Request::LoaderRequest& request) {
        constexpr auto kMax = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max());
        constexpr auto kMin = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min());
        // Converting directly would change an out-of-range value into an unrelated number.
        // Clamping turns 3000000000 into 2147483647 and leaves the default -1 as it is.
        const auto nbCacheTime = static_cast<std::int32_t>(std::clamp(request.nbCacheTime, kMin, kMax));
        return GetOne<Request::APIResponse>(request.route, request.dataKey, request.parameters, request.cacheKey,
                                            request.useAppSlug, request.pathInStreamingAssets, request.adminUse,
                                            request.poolRequest, request.forceReset, request.needSDKInitialized,
                                            nullptr, nbCacheTime, request.timeUnit, request.environment);
    });
    // This hook goes straight to the request handler, past the route check, cache and pool used by
    // the loading methods here.
    Request::RequestHooks::SetPost([](const std::string& route, const JSONObjectPtr& parameters,
                                      bool needSDKInitialized) {
        return RequestHandler::Post(route, parameters, needSDKInitialized);
    });
}

// Drops this reference only; a pool someone else still holds lives on, while the next
// REQUESTS_POOL call makes a new one.
void DataLoader::ResetForTests() { PoolSlot().reset(); }

} // namespace Vorbex::Services::DevTools
