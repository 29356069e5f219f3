#pragma once

#include "engine/prefs/IPreferencesStore.h"

#include <map>
#include <mutex>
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

    using Values = std::map<std::string, Value, std::less<>>;

    // Recursive: a batch holds it from its beginning to its end, across the calls made inside it.
    std::recursive_mutex mutex_;
    Values values_;
    // The values as they were when each open batch began, innermost last.
    std::vector<Values> batches_;
};

} // namespace Engine
