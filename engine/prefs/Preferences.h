#pragma once

#include "engine/prefs/IPreferencesStore.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// The engine's preferences store as the system code sees it. The store behind it is chosen once at start-up:
// OpenDefault() (the file under the persistent data folder), OpenFile(path) or UseMemoryStore(). When nothing
// was chosen, the first call opens the default file. Callable from any thread.
class Preferences {
public:
    static constexpr std::string_view kDefaultFileName = "prefs.sqlite";

    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    // Each throws PreferencesError naming the file when it cannot be used; the store in use is then unchanged.
    static void OpenFile(const std::filesystem::path& path);
    // The "prefs-file" setting (default "prefs.sqlite"), relative to the persistent data folder.
    static void OpenDefault();
    static std::filesystem::path DefaultFile();
    static void UseMemoryStore();
    static void Use(std::shared_ptr<IPreferencesStore> store);
    static std::shared_ptr<IPreferencesStore> Store();

    // A fresh in-memory store, so a test never touches a file unless it opens one.
    static void ResetForTests();
};

} // namespace Engine
