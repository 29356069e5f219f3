/*
 * Forwards static preference calls to one process-wide store that can be replaced while running.
 * Each call asks Current for the store, which opens the default SQLite file if none is set, and
 * then works on it outside the state mutex. That mutex guards only the pointer; the store does its
 * own locking.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/prefs/MemoryPreferencesStore.h"
#include "engine/prefs/SqlitePreferencesStore.h"
#include "engine/settings/Application.h"
#include "engine/settings/Settings.h"

#include <mutex>

namespace Engine {
namespace {

// Private to this source file: choosing a store here does not change the one Preferences uses.
struct PrefsState {
    std::mutex mutex;
    std::shared_ptr<IPreferencesStore> store;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// The reference stays valid only while the caller's holder lives, since another thread may replace
// the store as soon as the mutex is released.
IPreferencesStore& Current(std::shared_ptr<IPreferencesStore>& holder) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Opened under the mutex, so simultaneous first calls share one store. If opening throws, the
    // pointer stays empty and the next call tries again. The mutex is not recursive, so
    // DefaultFile must not lead back into Current.
    if (!state.store) state.store = std::make_shared<SqlitePreferencesStore>(PlayerPrefs::DefaultFile());
    holder = state.store;
    return *holder;
}

} // namespace

// Each call holds the store for its duration, so a store swapped meanwhile stays alive until the call ends.
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::shared_ptr<IPreferencesStore> s;
    return Current(s).GetString(key, defaultValue);
}
std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    std::shared_ptr<IPreferencesStore> s;
    return Current(s).GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    std::shared_ptr<IPreferencesStore> s;
    return Current(s).GetFloat(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    std::shared_ptr<IPreferencesStore> s;
    Current(s).SetString(key, value);
}
void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    std::shared_ptr<IPreferencesStore> s;
    Current(s).SetInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    std::shared_ptr<IPreferencesStore> s;
    Current(s).SetFloat(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    std::shared_ptr<IPreferencesStore> s;
    return Current(s).HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    std::shared_ptr<IPreferencesStore> s;
    Current(s).DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    std::shared_ptr<IPreferencesStore> s;
    Current(s).DeleteAll();
}
void PlayerPrefs::Save() {
    std::shared_ptr<IPreferencesStore> s;
    Current(s).Save();
}

// The store is built before Use takes the mutex, so a file that fails to open leaves the current
// store in place.
void PlayerPrefs::OpenFile(const std::filesystem::path& path) { Use(std::make_shared<SqlitePreferencesStore>(path)); }

std::filesystem::path PlayerPrefs::DefaultFile() {
    const std::filesystem::path file = Settings::GetString("prefs-file", std::string(kDefaultFileName));
    if (file.is_absolute()) return file;
    return std::filesystem::path(Application::PersistentDataPath()) / file;
}

void PlayerPrefs::OpenDefault() { OpenFile(DefaultFile()); }

void PlayerPrefs::UseMemoryStore() { Use(std::make_shared<MemoryPreferencesStore>()); }

void PlayerPrefs::Use(std::shared_ptr<IPreferencesStore> store) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // A null store makes the next call open the default file.
    state.store = std::move(store);
}

std::shared_ptr<IPreferencesStore> PlayerPrefs::Store() {
    std::shared_ptr<IPreferencesStore> s;
    // Called for its effect on s, which it fills, opening the default file if needed.
    Current(s);
    return s;
}

void PlayerPrefs::ResetForTests() { UseMemoryStore(); }

} // namespace Engine
