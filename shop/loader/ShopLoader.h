#pragma once

#include "backend/cache/TIME_UNIT.h"
#include "backend/hooks/RequestHooks.h"
#include "backend/loader/DataLoader.h"
#include "backend/settings/WorkspaceSettings.h"
#include "engine/promise/Promise.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONExtensions.h"
#include "foundation/json/JSONNode.h"
#include "foundation/json/JSONObject.h"
#include "foundation/net/FormFile.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Vorbex::Services::MetaGame::Shop {

// One load as the shop or the rewards ask for it: the data loader's arguments, in its order, with its defaults
// (3 hours) and its file.
struct ShopLoaderCall : DevTools::Request::LoaderRequest {
    enum class Kind { One, List };

    ShopLoaderCall() {
        nbCacheTime = 3;
        timeUnit = DevTools::Cache::TIME_UNIT::Hours;
    }

    // A load of the application's own data (app slug, after start-up, not forced, 3 hours): what every shop and
    // rewards load is but for these five.
    static ShopLoaderCall For(std::string route, std::optional<std::string> dataKey,
                              std::shared_ptr<Libs::JSON::JSONObject> parameters, bool isAdmin, bool pooled) {
        ShopLoaderCall call;
        call.route = std::move(route);
        call.dataKey = std::move(dataKey);
        call.parameters = std::move(parameters);
        call.adminUse = isAdmin;
        call.poolRequest = pooled;
        return call;
    }

    std::shared_ptr<DevTools::Request::FormFile> file;
    // Set by the load itself.
    Kind kind = Kind::One;
};

// The one door of the shop's and the rewards' backend loads. It hands each load to the cache-first data loader;
// tests put a script in its place, which sees every call and answers with the payload the loader would have read
// (the object of one model, the array of a list, or null) or a rejection. Main thread only.
class ShopLoader {
public:
    using JSONNodePtr = std::shared_ptr<Libs::JSON::JSONNode>;
    using Script = std::function<Engine::Promise<JSONNodePtr>(const ShopLoaderCall&)>;
    using Recorder = std::function<void(const ShopLoaderCall&)>;
    // Which calls the script answers; the others go on to the data loader.
    using Filter = std::function<bool(const ShopLoaderCall&)>;
    template <class T>
    using ModelList = Tools::Extensions::ModelList<T>;

    template <Tools::Extensions::JSONModel T>
    static Engine::Promise<std::shared_ptr<T>> GetOne(ShopLoaderCall call) {
        call.kind = ShopLoaderCall::Kind::One;
        Record(call);
        if (!HasScript(call)) {
            return DevTools::DataLoader::GetOne<T>(
                call.route, call.dataKey, call.parameters, call.cacheKey, call.useAppSlug, call.pathInStreamingAssets,
                call.adminUse, call.poolRequest, call.forceReset, call.needSDKInitialized, call.file,
                static_cast<std::int32_t>(call.nbCacheTime), call.timeUnit, call.environment);
        }
        return Scripted(call).Then([](const JSONNodePtr& node) -> std::shared_ptr<T> {
            if (Libs::JSON::IsNullLike(node) || !node->IsObject()) return nullptr;
            return Tools::Extensions::JSONExtensions::ConvertInto<T>(node->AsObject());
        });
    }

    template <Tools::Extensions::JSONModel T>
    static Engine::Promise<ModelList<T>> GetList(ShopLoaderCall call) {
        call.kind = ShopLoaderCall::Kind::List;
        Record(call);
        if (!HasScript(call)) {
            return DevTools::DataLoader::GetList<T>(
                call.route, call.dataKey, call.parameters, call.cacheKey, call.useAppSlug, call.pathInStreamingAssets,
                call.adminUse, call.poolRequest, call.forceReset, call.needSDKInitialized, call.file,
                static_cast<std::int32_t>(call.nbCacheTime), call.timeUnit, call.environment);
        }
        return Scripted(call).Then([](const JSONNodePtr& node) -> ModelList<T> {
            if (Libs::JSON::IsNullLike(node) || !node->IsArray()) return {};
            return Tools::Extensions::JSONExtensions::ConvertIntoList<T>(node->AsArray()).value_or(ModelList<T>{});
        });
    }

    // Without a filter the script answers every call.
    static void SetScriptForTests(Script script, Filter answers = nullptr);
    // Sees every call, scripted or not; without a script the data loader still answers (its cache, packaged
    // files and refusals).
    static void SetRecorderForTests(Recorder recorder);
    // Back to the data loader.
    static void ResetForTests();

private:
    static bool HasScript(const ShopLoaderCall& call);
    static void Record(const ShopLoaderCall& call);
    static Engine::Promise<JSONNodePtr> Scripted(const ShopLoaderCall& call);
};

} // namespace Vorbex::Services::MetaGame::Shop
