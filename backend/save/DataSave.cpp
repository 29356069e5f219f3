/*
 * Saves the game's values as JSON texts in memory and in the data cache, and exchanges them with
 * the backend. A write goes through SetText, which commits locally first and then checks the count
 * and time rules to decide on a push. A read looks in memory first and falls back to the data
 * cache, copying what it finds into memory. Push sends the memory copies, while Pull asks for the
 * listed keys and overwrites both places with the answer. Rules, counters and the store share one
 * SaveState, created on first use.
 */
#include "backend/save/DataSave.h"

#include "backend/cache/DataCache.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesBatch.h"
#include "engine/settings/Clock.h"
#include "foundation/json/DictionnaryExtensions.h"
#include "foundation/json/JSONString.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Vorbex::Services::CustomUserData {
namespace {

using DevTools::Cache::DataCache;
using DevTools::Cache::TIME_UNIT;
using DevTools::Request::APIResponse;
using DevTools::Request::LoaderRequest;
using DevTools::Request::RequestHooks;

// SetMaxTimePush and SetMaxSetPush compare their argument with this value; SetMAX_TIME_PUSH and
// SetMAX_SET_PUSH store a limit without touching the on/off flag.
constexpr std::int32_t kRuleOff = std::numeric_limits<std::int32_t>::max();

// The class's shared state: the push rules and counters, and the one store.
// The rules start at their defaults here rather than in the store's constructor, which runs on first use and
// would undo rules the caller set before it.
struct SaveState {
    bool timePushEnabled = true;
    bool setPushEnabled = true;
    std::int32_t maxTimePush = DataSave::DEFAULT_MAX_TIME_PUSH;
    std::int32_t maxSetPush = DataSave::DEFAULT_MAX_SET_PUSH;
    std::int32_t currentNbSet = 0;
    // The time rule counts from the creation of this state until the first push made by a write.
    std::int64_t lastPushDateTime = Engine::Clock::LocalNowMilliseconds();
    std::unique_ptr<DataSave> instance;
};

// Held by pointer so that ResetForTests can destroy the state and the next State() call can build
// it again with the defaults.
std::unique_ptr<SaveState>& StateHolder() {
    static std::unique_ptr<SaveState> state;
    return state;
}

SaveState& State() {
    auto& state = StateHolder();
    if (!state) state = std::make_unique<SaveState>();
    return *state;
}

std::shared_ptr<Libs::JSON::JSONArray> KeysArray(const std::vector<std::string>& keys) {
    auto array = std::make_shared<Libs::JSON::JSONArray>();
    for (const auto& key : keys) array->Add(Libs::JSON::MakeTextNode(key));
    return array;
}

} // namespace

DataSave& DataSave::_Instance() {
    auto& state = State();
    // The constructor is private, so std::make_unique cannot call it.
    if (!state.instance) state.instance.reset(new DataSave());
    return *state.instance;
}

DataSave::DataSave() {
    // Keys saved in earlier runs join the list, so rewriting it keeps them (Pull and ClearCache need them all).
    if (const auto stored = DataCache::GetJSONArray(std::string(CACHE_KEY))) {
        // Only the keys are loaded. Values stay in the data cache until UsableText asks for them,
        // so a push before that does not include them.
        for (const auto& element : *stored)
            if (element && element->IsString()) AddKey(element->Value());
    }
}

std::string DataSave::DataCacheKey(std::string_view key) {
    std::string cacheKey(CACHE_USER_KEY);
    cacheKey += '_';
    cacheKey += key;
    return cacheKey;
}

// The list keeps the order of first write and holds no duplicates. The result tells the caller
// whether the stored list needs rewriting.
bool DataSave::AddKey(const std::string& key) {
    if (std::find(_cachedKey.begin(), _cachedKey.end(), key) != _cachedKey.end()) return false;
    _cachedKey.push_back(key);
    return true;
}

void DataSave::StoreKeys(bool keepOnLogout) const {
    DataCache::CacheJSONArray(std::string(CACHE_KEY), KeysArray(_cachedKey), -1, TIME_UNIT::Milliseconds,
                              keepOnLogout);
}

void DataSave::SetText(const std::string& key, std::string text) {
    // The value, "key_for_keys" naming it and "data_save_key" are one commit: a killed process never leaves a
    // value that a progress reset or a log-out cannot find.
    Engine::PreferencesBatch batch(Engine::Preferences::Store());
    DataCache::CacheValue(DataCacheKey(key), Libs::JSON::MakeTextNode(text));
    // The text is moved away here, so the data cache has to be written before this line.
    _cachedData.InsertOrAssign(key, std::move(text));
    if (AddKey(key)) StoreKeys(true);
    batch.Commit();

    auto& state = State();
    ++state.currentNbSet;
    const std::int64_t now = Engine::Clock::LocalNowMilliseconds();
    // With the default of 10, writes 1 to 9 leave the count below the limit and the 10th pushes.
    const bool countRule = state.setPushEnabled && state.currentNbSet >= state.maxSetPush;
    // Dividing as double keeps the fraction: 29,999 ms is 29.999 s and does not reach a limit of
    // 30, while 30,000 ms does.
    const bool timeRule = state.timePushEnabled &&
                          static_cast<double>(now - state.lastPushDateTime) / 1000.0 >= state.maxTimePush;
    if (countRule || timeRule) {
        // Not waited for: a refused push leaves the saved value as it is.
        Push();
        // Both measures restart together, whichever rule fired. This is done here and not in Push,
        // so a push asked for directly or by Clear leaves the count running.
        state.currentNbSet = 0;
        state.lastPushDateTime = now;
    }
}

// A value saved as null has the text "null" and counts as absent, like an entry without text.
bool DataSave::ExistInRam(const std::string& key) const {
    const auto* text = _cachedData.Find(key);
    return text && text->has_value() && **text != "null";
}

bool DataSave::ExistInCache(const std::string& key) { return DataCache::HasDataKey(DataCacheKey(key)); }

std::optional<std::string> DataSave::RetrieveFromCache(const std::string& key) {
    auto text = Libs::JSON::JSONNode::ToText(DataCache::GetValue(DataCacheKey(key)));
    // An unreadable value is stored as an empty optional, which ExistInRam refuses.
    _cachedData.InsertOrAssign(key, text);
    return text;
}

std::optional<std::string> DataSave::UsableText(const std::string& key) {
    if (!ExistInRam(key) && ExistInCache(key)) RetrieveFromCache(key);
    // The second check is needed because the text just loaded may be missing or "null". Past it,
    // Find is sure to return an entry that holds text.
    if (!ExistInRam(key)) return std::nullopt;
    return *_cachedData.Find(key);
}

bool DataSave::Exist(const std::string& key) {
    auto& store = _Instance();
    return store.ExistInRam(key) || ExistInCache(key);
}

// The key itself stays in the key list, so a later Pull still asks the backend for it.
void DataSave::Clear(const std::string& key) {
    auto& store = _Instance();
    store._cachedData.Erase(key);
    DataCache::RemoveOne(DataCacheKey(key));
    Push();
}

void DataSave::ClearCache() {
    auto& store = _Instance();
    store._cachedData.Clear();
    // Works on a copy, so the loop does not depend on the list staying unchanged during Clear.
    // Each key causes its own push: three saved keys make three pushes, with memory already empty.
    const std::vector<std::string> keys = store._cachedKey;
    for (const auto& key : keys) Clear(key);
}

DataSave::ResponsePromise DataSave::Push() {
    auto& store = _Instance();
    auto parameters = std::make_shared<Libs::JSON::JSONObject>();
    // Takes every value held in memory and not just the latest, so one missed by a refused push
    // goes out again with the next.
    parameters->Set("custom_user_data", Tools::Extensions::DictionnaryExtensions::ConvertToJSON(store._cachedData));
    LoaderRequest request;
    request.route = std::string(PUSH_URL);
    request.parameters = std::move(parameters);
    request.useAppSlug = true;
    request.adminUse = false;
    request.poolRequest = false;
    request.forceReset = false;
    request.needSDKInitialized = true;
    request.nbCacheTime = 3;
    request.timeUnit = TIME_UNIT::Hours;
    return RequestHooks::LoaderGetOne(request);
}

// Pulled values replace the local ones under the same keys. They do not pass through SetText, so
// they neither count as writes nor trigger a push.
DataSave::ResponsePromise DataSave::Pull() {
    _Instance();
    auto parameters = std::make_shared<Libs::JSON::JSONObject>();
    parameters->Set("containers_id", DataCache::GetJSONArray(std::string(CACHE_KEY)));
    return RequestHooks::Post(std::string(PULL_URL), parameters, true)
        .Then([](const std::shared_ptr<APIResponse>& response) {
            const auto data = response ? response->Data : nullptr;
            // An answer without saved data is handed on unchanged, and the local values stay.
            if (!data || !data->Has("custom_user_data")) return response;
            // Looked up again when the answer arrives, so no reference to the store is held across
            // the wait.
            auto& store = _Instance();
            const auto values = data->Get("custom_user_data");
            for (const auto& key : values->IsObject() ? values->AsObject()->Keys() : std::vector<std::string>()) {
                // One commit per key, as in SetText.
                Engine::PreferencesBatch batch(Engine::Preferences::Store());
                if (store.AddKey(key)) store.StoreKeys(false);
                std::string text = values->Get(key)->ToString();
                DataCache::CacheValue(DataCacheKey(key), Libs::JSON::MakeTextNode(text));
                store._cachedData.InsertOrAssign(key, std::move(text));
                batch.Commit();
            }
            return response;
        });
}

// SetMaxTimePush(60) switches the rule on with 60 seconds, even after DisableTimePush.
void DataSave::SetMaxTimePush(std::int32_t timePush) {
    auto& state = State();
    state.timePushEnabled = timePush != kRuleOff;
    state.maxTimePush = timePush;
}

void DataSave::SetMaxSetPush(std::int32_t setPush) {
    auto& state = State();
    state.setPushEnabled = setPush != kRuleOff;
    state.maxSetPush = setPush;
}

void DataSave::DisableTimePush() { State().timePushEnabled = false; }
void DataSave::DisableSetPush() { State().setPushEnabled = false; }
bool DataSave::TimePushEnabled() { return State().timePushEnabled; }
void DataSave::SetTimePushEnabled(bool enabled) { State().timePushEnabled = enabled; }
bool DataSave::SetPushEnabled() { return State().setPushEnabled; }
void DataSave::SetSetPushEnabled(bool enabled) { State().setPushEnabled = enabled; }
std::int32_t DataSave::MAX_TIME_PUSH() { return State().maxTimePush; }
void DataSave::SetMAX_TIME_PUSH(std::int32_t seconds) { State().maxTimePush = seconds; }
std::int32_t DataSave::MAX_SET_PUSH() { return State().maxSetPush; }
void DataSave::SetMAX_SET_PUSH(std::int32_t count) { State().maxSetPush = count; }

// The reference points into the store: later writes or pulls can extend the list, and
// ResetForTests ends its life.
const std::vector<std::string>& DataSave::CachedKeys() { return _Instance()._cachedKey; }

// Drops the rules, counters and memory copies together. What is already in the data cache stays,
// and the next store reads its key list from there.
void DataSave::ResetForTests() { StateHolder().reset(); }

} // namespace Vorbex::Services::CustomUserData
