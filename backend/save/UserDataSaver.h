#pragma once

#include "backend/hooks/RequestHooks.h"
#include "backend/save/DataSaveModule.h"
#include "backend/save/GlobalSaveModule.h"
#include "engine/promise/Promise.h"
#include "foundation/errors/InvalidCastError.h"
#include "foundation/json/OrderedMap.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::CustomUserData {

// A registry of save modules by key, in order of registration. A module's data-cache entry is "USER_DATA_" +
// its key; the global module ("default") is a free JSON object. Main thread only.
class UserDataSaver {
public:
    using ResponsePromise = DevTools::Request::RequestHooks::ResponsePromise;
    using ModuleMap = Libs::JSON::OrderedMap<std::string, std::shared_ptr<DataSaveModule>>;

    static constexpr std::string_view PullRoute = "/custom_user_data/get";
    static constexpr std::string_view PushRoute = "/custom_user_data/send";
    static constexpr std::string_view KEY_CACHE = "USER_DATA";
    static constexpr std::string_view GLOBAL_KEY = "default";

    static const ModuleMap& Modules() { return modules(); }

    // Registers a new T under key and restores it from its entry; the module under key either way. A module
    // of another type under key is an InvalidCastError.
    template <std::derived_from<DataSaveModule> T>
        requires std::default_initializable<T>
    static std::shared_ptr<T> AddModule(const std::string& key) {
        if (!modules().Contains(key)) {
            modules().InsertOrAssign(key, std::make_shared<T>());
            RestoreFromCache(key, false);
        }
        return Cast<T>(key, *modules().Find(key));
    }
    // Null when nothing is registered under key.
    template <std::derived_from<DataSaveModule> T>
    static std::shared_ptr<T> GetModule(const std::string& key) {
        const auto* module = modules().Find(key);
        return module ? Cast<T>(key, *module) : nullptr;
    }

    static std::shared_ptr<GlobalSaveModule> GetGlobalSave();
    static bool GlobalDataHasKey(const std::string& key);
    static void DeleteGlobalData(const std::string& key);
    // Resets the global module.
    static void DeleteGlobalData();
    static void SetNode(const std::string& key, const Libs::JSON::JSONNodePtr& value);
    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static Libs::JSON::JSONNodePtr GetNode(const std::string& key, const Libs::JSON::JSONNodePtr& defaultValue = nullptr);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);

    // Modules write their entries: all, the named ones (unknown keys skipped), or a registered module.
    static void Cache();
    static void Cache(const std::string& key);
    static void Cache(const std::vector<std::string>& keys);
    static void Cache(const DataSaveModule& module);

    // Each (named) registered key to its module's JSON form.
    static std::shared_ptr<Libs::JSON::JSONObject> ToJSON();
    static std::shared_ptr<Libs::JSON::JSONObject> ToJSON(const std::vector<std::string>& keys);

    static void Reset(const std::string& key);
    static std::string GetCacheKey(const std::string& key);
    static void RestoreFromCache(bool forceReset);
    static void RestoreFromCache(const std::string& key, bool forceReset);
    // Reset and Init of each registered key of json, then Cache().
    static void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json);

    static ResponsePromise Push();
    static ResponsePromise Push(const std::string& key);
    static ResponsePromise Push(const std::vector<std::string>& keys);
    // Reads the registered modules back from the backend; rejects with "No Custom User Data" when the reply
    // has none.
    static Engine::Promise<bool> Pull();

    static void ResetForTests();

private:
    static ModuleMap& modules();

    template <class T>
    static std::shared_ptr<T> Cast(const std::string& key, const std::shared_ptr<DataSaveModule>& module) {
        auto typed = std::dynamic_pointer_cast<T>(module);
        if (!typed) throw InvalidCastError("The save module under \"" + key + "\" is of another type");
        return typed;
    }
};

} // namespace Vorbex::Services::CustomUserData
