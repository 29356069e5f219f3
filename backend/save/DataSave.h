#pragma once

#include "backend/hooks/RequestHooks.h"
#include "backend/save/DataSaveCodec.h"
#include "backend/save/UndefinedKeyException.h"
#include "foundation/json/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::CustomUserData {

// The game's saved data. Each value is kept as its JSON text (DataSaveCodec) in memory for the run and in the
// data cache entry "user_data_" + key, without expiry; "data_save_key" lists the saved keys (a value and the key
// lists naming it are one commit of the preferences store). Every 10th write since the last push, or a write 30
// seconds or more after it, pushes the values held in memory to the backend. Main thread only.
class DataSave {
public:
    using ResponsePromise = DevTools::Request::RequestHooks::ResponsePromise;

    static constexpr std::string_view CACHE_KEY = "data_save_key";
    static constexpr std::string_view CACHE_USER_KEY = "user_data";
    static constexpr std::string_view PULL_URL = "/custom_user_data/get";
    static constexpr std::string_view PUSH_URL = "/custom_user_data/send";
    static constexpr std::int32_t DEFAULT_MAX_TIME_PUSH = 30;
    static constexpr std::int32_t DEFAULT_MAX_SET_PUSH = 10;

    // The one store, created on first use.
    static DataSave& _Instance();

    template <class T>
    static T Set(const std::string& key, T data) {
        _Instance().SetText(key, DataSaveCodec::ToText(data));
        return data;
    }

    // Throws UndefinedKeyException when there is no usable saved text (never saved, saved as null, unreadable);
    // DataSaveFormatError when the text does not read as a T.
    template <class T>
    static T Get(const std::string& key) {
        const auto text = _Instance().UsableText(key);
        if (!text) throw UndefinedKeyException(key);
        return DataSaveCodec::FromText<T>(*text);
    }
    template <class T>
    static T Get(const std::string& key, T defaultValue) {
        const auto text = _Instance().UsableText(key);
        if (!text) return defaultValue;
        return DataSaveCodec::FromText<T>(*text);
    }

    static bool Exist(const std::string& key);
    // Forgets one value (memory and data cache), then pushes.
    static void Clear(const std::string& key);
    // Empties the memory copies, then Clear for every saved key.
    static void ClearCache();
    static ResponsePromise Push();
    static ResponsePromise Pull();

    // 2147483647 switches a rule off; any other value switches it on with that limit.
    static void SetMaxTimePush(std::int32_t timePush);
    static void SetMaxSetPush(std::int32_t setPush);
    static void DisableTimePush();
    static void DisableSetPush();
    static bool TimePushEnabled();
    static void SetTimePushEnabled(bool enabled);
    static bool SetPushEnabled();
    static void SetSetPushEnabled(bool enabled);
    static std::int32_t MAX_TIME_PUSH();
    static void SetMAX_TIME_PUSH(std::int32_t seconds);
    static std::int32_t MAX_SET_PUSH();
    static void SetMAX_SET_PUSH(std::int32_t count);

    // The keys saved or pulled, in order of first write (including those of earlier runs).
    static const std::vector<std::string>& CachedKeys();

    static void ResetForTests();

private:
    DataSave();

    static std::string DataCacheKey(std::string_view key);
    void SetText(const std::string& key, std::string text);
    // The memory text when usable, else the data cache's (which then joins the memory copies).
    std::optional<std::string> UsableText(const std::string& key);
    bool ExistInRam(const std::string& key) const;
    static bool ExistInCache(const std::string& key);
    std::optional<std::string> RetrieveFromCache(const std::string& key);
    // Appends the key when new; false when it was there.
    bool AddKey(const std::string& key);
    void StoreKeys(bool keepOnLogout) const;

    std::vector<std::string> _cachedKey;
    Libs::JSON::OrderedMap<std::string, std::optional<std::string>> _cachedData;
};

} // namespace Vorbex::Services::CustomUserData
