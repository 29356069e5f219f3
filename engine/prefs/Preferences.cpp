/*
 * Gives system code static access to one shared preferences store. Every read or write fetches the
 * store through Current, which creates the SQLite one on first use, and keeps a shared_ptr to it
 * until the call returns. Use swaps the pointer under the same mutex, so a swap affects later
 * calls and not those already running.
 */
#include "engine/prefs/Preferences.h"

#include "engine/prefs/MemoryPreferencesStore.h"
#include "engine/prefs/SqlitePreferencesStore.h"
#include "engine/settings/Application.h"
#include "engine/settings/Settings.h"

#include <mutex>

namespace Engine {
namespace {

// Separate from the state in PlayerPrefs, so a store set there is not seen here.
struct PrefsState {
    std::mutex mutex;
    std::shared_ptr<IPreferencesStore> store;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// Fills the holder while the mutex is locked; the caller must keep it alive as long as it uses the
// returned reference.
IPreferencesStore& Current(std::shared_ptr<IPreferencesStore>& holder) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // A constructor that throws leaves the pointer empty, so the error reaches this caller and a
    // later call retries. DefaultFile runs with the mutex held and must not call anything that
    // re-enters Current.
    if (!state.store) state.store = std::make_shared<SqlitePreferencesStore>(Preferences::DefaultFile());
    holder = state.store;
    return *holder;
}

} // namespace

// Each call holds the store for its duration, so a store swapped meanwhile stays alive until the call ends.
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    std::shared_ptr<IPreferencesStore> s;
    return Current(s).GetString(key, defaultValue);
}
std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) {
    std::shared_ptr<IPreferencesStore> s;
    return Current(s).GetInt(key, defaultValue);
}
float Preferences::GetFloat(std::string_view key, float defaultValue) {
    std::shared_ptr<IPreferencesStore> s;
    return Current(s).GetFloat(key, defaultValue);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    std::shared_ptr<IPreferencesStore> s;
    Current(s).SetString(key, value);
}
void Preferences::SetInt(std::string_view key, std::int32_t value) {
    std::shared_ptr<IPreferencesStore> s;
    Current(s).SetInt(key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
    std::shared_ptr<IPreferencesStore> s;
    Current(s).SetFloat(key, value);
}
bool Preferences::HasKey(std::string_view key) {
    std::shared_ptr<IPreferencesStore> s;
    return Current(s).HasKey(key);
}
void Preferences::DeleteKey(std::string_view key) {
    std::shared_ptr<IPreferencesStore> s;
    Current(s).DeleteKey(key);
}
void Preferences::DeleteAll() {
    std::shared_ptr<IPreferencesStore> s;
    Current(s).DeleteAll();
}
void Preferences::Save() {
    std::shared_ptr<IPreferencesStore> s;
    Current(s).Save();
}

void Preferences::OpenFile(const std::filesystem::path& path) { Use(std::make_shared<SqlitePreferencesStore>(path)); }

std::filesystem::path Preferences::DefaultFile() {
    const std::filesystem::path file = Settings::GetString("prefs-file", std::string(kDefaultFileName));
    // An absolute setting is used as it stands, without asking for the persistent data folder.
    if (file.is_absolute()) return file;
    return std::filesystem::path(Application::PersistentDataPath()) / file;
}

void Preferences::OpenDefault() { OpenFile(DefaultFile()); }

void Preferences::UseMemoryStore() { Use(std::make_shared<MemoryPreferencesStore>()); }

void Preferences::Use(std::shared_ptr<IPreferencesStore> store) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // If no call or batch still shares the old store, it is destroyed here, with the mutex held.
    state.store = std::move(store);
}

// Lets a caller keep one store across several calls, as PreferencesBatch needs: its begin and end
// must reach the same object even if Use runs in between.
std::shared_ptr<IPreferencesStore> Preferences::Store() {
    std::shared_ptr<IPreferencesStore> s;
    Current(s);
    return s;
}

void Preferences::ResetForTests() { UseMemoryStore(); }

} // namespace Engine
