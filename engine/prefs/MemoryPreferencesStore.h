#pragma once

#include "engine/prefs/IPreferencesStore.h"

#include <map>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

namespace Engine {

// Preferences held in memory only (tests).
class MemoryPreferencesStore : public IPreferencesStore {
public:
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;
    void BeginBatch() override;
    void CommitBatch() override;
    void AbandonBatch() noexcept override;

private:
    using Value = std::variant<std::string, std::int32_t, float>;
    template <class T>
    T Get(std::string_view key, T defaultValue);
    void Set(std::string_view key, Value value);

    // What a write inside a batch replaced, so abandoning the batch can put it back.
    struct Undo {
        std::string key;
        std::optional<Value> previous;
    };
    // Called before a write of key, with the lock held.
    void Remember(std::string_view key);

    // Recursive: a batch holds it from its beginning to its end, across the calls made inside it.
    std::recursive_mutex mutex_;
    std::map<std::string, Value, std::less<>> values_;
    // One undo log per open batch, innermost last.
    std::vector<std::vector<Undo>> batches_;
};

} // namespace Engine
