#pragma once

#include "backend/cache/TIME_UNIT.h"
#include "backend/request/APIResponse.h"
#include "backend/settings/WorkspaceSettings.h"
#include "engine/promise/Promise.h"
#include "foundation/json/JSONObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vorbex::Services::DevTools::Request {

// One DataLoader.GetOne<APIResponse> call (no file).
struct LoaderRequest {
    std::string route;
    std::optional<std::string> dataKey;
    std::shared_ptr<Libs::JSON::JSONObject> parameters;
    std::optional<std::string> cacheKey;
    bool useAppSlug = true;
    std::optional<std::string> pathInStreamingAssets;
    bool adminUse = false;
    bool poolRequest = false;
    bool forceReset = false;
    bool needSDKInitialized = true;
    std::int64_t nbCacheTime = -1;
    Cache::TIME_UNIT timeUnit = Cache::TIME_UNIT::Milliseconds;
    Nimbrel::OptionalEnvironment environment;
};

// The way the data layer reaches the request layer, which sits above it: the data loader and the request
// sender register themselves here when they are set up. Until they have, every call is refused locally with
// "OFFLINE SELECTED", as the loader itself refuses player routes. A call never throws: a failure, the handler's
// own included, is the returned promise's rejection.
class RequestHooks {
public:
    using ResponsePromise = Engine::Promise<std::shared_ptr<APIResponse>>;
    using LoaderGetOneHandler = std::function<ResponsePromise(const LoaderRequest& request)>;
    using PostHandler = std::function<ResponsePromise(const std::string& route,
                                                      const std::shared_ptr<Libs::JSON::JSONObject>& parameters,
                                                      bool needSDKInitialized)>;

    static constexpr std::string_view kOfflineSelected = "OFFLINE SELECTED";

    static void SetLoaderGetOne(LoaderGetOneHandler handler);
    static void SetPost(PostHandler handler);

    // DataLoader.GetOne<APIResponse>(request...).
    static ResponsePromise LoaderGetOne(const LoaderRequest& request);
    // RequestHandler.Post(route, parameters, needSDKInitialized).
    static ResponsePromise Post(const std::string& route, const std::shared_ptr<Libs::JSON::JSONObject>& parameters,
                                bool needSDKInitialized);

    static void ResetForTests();
};

} // namespace Vorbex::Services::DevTools::Request
