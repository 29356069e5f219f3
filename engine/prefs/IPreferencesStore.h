#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// Text, integer and float values by key. Each value keeps the type it was set with: reading it as another type
// gives the default. A set is durable once it returns (a killed process keeps it), or, inside a batch, once the
// outermost batch commits.
class IPreferencesStore {
public:
    virtual ~IPreferencesStore() = default;

    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Save() = 0;

    // Writes between BeginBatch and CommitBatch are committed together or not at all: a process killed in
    // between keeps none of them. Batches nest; an inner batch that is abandoned undoes its own writes only,
    // and only the outermost commit makes them durable. The thread that begins a batch holds the store until
    // the batch ends (other threads' calls wait) and must end it itself: use PreferencesBatch.
    virtual void BeginBatch() = 0;
    virtual void CommitBatch() = 0;
    virtual void AbandonBatch() noexcept = 0;
};

} // namespace Engine
