/*
 * Keeps the registry of save modules by key and moves their data between memory, the data cache
 * and the backend. The global setters change one registered GlobalSaveModule in memory, and a
 * later Cache or Push stores it. Push writes the cache entries first and then posts the JSON of
 * the same modules. Pull posts the registered keys, passes the answer to Init, which refills the
 * modules it names and caches the registry, and then runs CustomInit on the modules. A module has
 * to be registered before a restore or a pull can reach it.
 */
#include "backend/save/UserDataSaver.h"

#include "foundation/json/JSONArray.h"

#include <stdexcept>

namespace Vorbex::Services::CustomUserData {

using DevTools::Request::APIResponse;
using DevTools::Request::RequestHooks;
using Libs::JSON::JSONNode;

UserDataSaver::ModuleMap& UserDataSaver::modules() {
    // Built on the first call, so the registry can be used while other static objects are still
    // being constructed.
    static ModuleMap map;
    return map;
}

std::shared_ptr<GlobalSaveModule> UserDataSaver::GetGlobalSave() {
    return AddModule<GlobalSaveModule>(std::string(GLOBAL_KEY));
}

bool UserDataSaver::GlobalDataHasKey(const std::string& key) { return GetGlobalSave()->HasKey(key); }
void UserDataSaver::DeleteGlobalData(const std::string& key) { GetGlobalSave()->DeleteKey(key); }
// Only memory is emptied; the cached entry stays as it was until the next Cache.
void UserDataSaver::DeleteGlobalData() { GetGlobalSave()->Reset(); }

void UserDataSaver::SetNode(const std::string& key, const Libs::JSON::JSONNodePtr& value) {
    GetGlobalSave()->Set(key, value);
}
void UserDataSaver::SetString(const std::string& key, const std::string& value) {
    SetNode(key, Libs::JSON::MakeTextNode(value));
}
void UserDataSaver::SetInt(const std::string& key, int value) { SetNode(key, Libs::JSON::MakeNumberNode(value)); }
void UserDataSaver::SetFloat(const std::string& key, float value) { SetNode(key, Libs::JSON::MakeNumberNode(value)); }

Libs::JSON::JSONNodePtr UserDataSaver::GetNode(const std::string& key, const Libs::JSON::JSONNodePtr& defaultValue) {
    return GetGlobalSave()->Get(key, defaultValue);
}
std::string UserDataSaver::GetString(const std::string& key, const std::string& defaultValue) {
    const auto global = GetGlobalSave();
    // The default covers an absent key only: a key that is present but yields no text gives an
    // empty string.
    return global->HasKey(key) ? JSONNode::ToText(global->obj->Get(key)).value_or(std::string()) : defaultValue;
}
int UserDataSaver::GetInt(const std::string& key, int defaultValue) {
    const auto global = GetGlobalSave();
    return global->HasKey(key) ? JSONNode::ToInt(global->obj->Get(key)) : defaultValue;
}
float UserDataSaver::GetFloat(const std::string& key, float defaultValue) {
    const auto global = GetGlobalSave();
    return global->HasKey(key) ? JSONNode::ToFloat(global->obj->Get(key)) : defaultValue;
}

void UserDataSaver::Cache() {
    for (const auto& [key, module] : modules()) module->Cache(GetCacheKey(key));
}

void UserDataSaver::Cache(const std::string& key) {
    // A key with no registered module is skipped without an error.
    if (const auto* module = modules().Find(key)) (*module)->Cache(GetCacheKey(key));
}

void UserDataSaver::Cache(const std::vector<std::string>& keys) {
    for (const auto& key : keys) Cache(key);
}

void UserDataSaver::Cache(const DataSaveModule& module) {
    for (const auto& [key, registered] : modules()) {
        // A module does not hold its own key, so it is found by address, and an equal but separate
        // object does not match.
        if (registered.get() == &module) {
            module.Cache(GetCacheKey(key));
            return;
        }
    }
}

std::shared_ptr<Libs::JSON::JSONObject> UserDataSaver::ToJSON() {
    auto json = std::make_shared<Libs::JSON::JSONObject>();
    for (const auto& [key, module] : modules()) json->Set(key, module->ToJSON());
    return json;
}

std::shared_ptr<Libs::JSON::JSONObject> UserDataSaver::ToJSON(const std::vector<std::string>& keys) {
    auto json = std::make_shared<Libs::JSON::JSONObject>();
    for (const auto& key : keys)
        if (const auto* module = modules().Find(key)) json->Set(key, (*module)->ToJSON());
    return json;
}

void UserDataSaver::Reset(const std::string& key) {
    if (const auto* module = modules().Find(key)) (*module)->Reset();
}

std::string UserDataSaver::GetCacheKey(const std::string& key) {
    std::string cacheKey(KEY_CACHE);
    // Writing and restoring both build the key here, so they meet at the same entry; "shop"
    // becomes KEY_CACHE followed by "_shop".
    cacheKey += '_';
    cacheKey += key;
    return cacheKey;
}

void UserDataSaver::RestoreFromCache(bool forceReset) {
    for (const auto& [key, module] : modules()) module->Restore(GetCacheKey(key), forceReset);
}

void UserDataSaver::RestoreFromCache(const std::string& key, bool forceReset) {
    if (const auto* module = modules().Find(key)) (*module)->Restore(GetCacheKey(key), forceReset);
}

// Modules that the object does not name keep their values, and names without a registered module
// are skipped.
void UserDataSaver::Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) {
    if (json) {
        for (const auto& key : json->Keys()) {
            const auto* found = modules().Find(key);
            if (!found) continue;
            // This copy of the shared pointer keeps the module alive through the virtual calls
            // below, even if one of them changes the registry.
            const auto module = *found;
            module->Reset();
            const auto value = json->Get(key);
            // The module is already reset here, so when null is passed the global, shop, score and
            // no-ads modules all end up empty.
            module->Init(value ? value->AsObject() : nullptr);
        }
    }
    // Runs for a null object as well, and writes the whole registry, not just the modules that
    // were refilled.
    Cache();
}

UserDataSaver::ResponsePromise UserDataSaver::Push() {
    // Caching comes before the request, so the local entries hold the state being sent whatever
    // the outcome of the post.
    Cache();
    auto parameters = std::make_shared<Libs::JSON::JSONObject>();
    parameters->Set("custom_user_data", ToJSON());
    return RequestHooks::Post(std::string(PushRoute), parameters, true);
}

UserDataSaver::ResponsePromise UserDataSaver::Push(const std::string& key) {
    return Push(std::vector<std::string>{key});
}

UserDataSaver::ResponsePromise UserDataSaver::Push(const std::vector<std::string>& keys) {
    Cache(keys);
    auto parameters = std::make_shared<Libs::JSON::JSONObject>();
    parameters->Set("custom_user_data", ToJSON(keys));
    return RequestHooks::Post(std::string(PushRoute), parameters, true);
}

Engine::Promise<bool> UserDataSaver::Pull() {
    auto containers = std::make_shared<Libs::JSON::JSONArray>();
    for (const auto& [key, module] : modules()) containers->Add(Libs::JSON::MakeTextNode(key));
    auto parameters = std::make_shared<Libs::JSON::JSONObject>();
    parameters->Set("containers_id", std::move(containers));
    return RequestHooks::Post(std::string(PullRoute), parameters, true)
        .Then([](const std::shared_ptr<APIResponse>& response) -> Engine::Promise<bool> {
            const auto data = response ? response->Data : nullptr;
            // The rejection comes before Init, so an answer without data leaves the modules and
            // their cache entries untouched.
            if (!data || !data->Has("custom_user_data"))
                return Engine::Promise<bool>::Rejected(std::runtime_error("No Custom User Data"));
            const auto values = data->Get("custom_user_data");
            Init(values ? values->AsObject() : nullptr);
            std::vector<Engine::Promise<bool>> inits;
            std::vector<std::shared_ptr<DataSaveModule>> registered;
            // The modules are copied out first because CustomInit is virtual and could register
            // another module, which would change the map during the walk.
            for (const auto& [key, module] : modules()) registered.push_back(module);
            for (const auto& module : registered) inits.push_back(module->CustomInit());
            // The flags themselves are not looked at: once all the promises resolve the result is
            // true, even if one of them gave false.
            return Engine::Promise<bool>::All(std::move(inits)).Then([](const std::vector<bool>&) { return true; });
        });
}

// A module still held elsewhere lives on, but its Save then finds no key and writes nothing.
void UserDataSaver::ResetForTests() { modules().Clear(); }

} // namespace Vorbex::Services::CustomUserData
