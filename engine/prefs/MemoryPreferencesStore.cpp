#include "engine/prefs/MemoryPreferencesStore.h"

namespace Engine {

template <class T>
T MemoryPreferencesStore::Get(std::string_view key, T defaultValue) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return defaultValue;
}

void MemoryPreferencesStore::Set(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

std::string MemoryPreferencesStore::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}
std::int32_t MemoryPreferencesStore::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Get<std::int32_t>(key, defaultValue);
}
float MemoryPreferencesStore::GetFloat(std::string_view key, float defaultValue) {
    return Get<float>(key, defaultValue);
}
void MemoryPreferencesStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}
void MemoryPreferencesStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void MemoryPreferencesStore::SetFloat(std::string_view key, float value) { Set(key, value); }

bool MemoryPreferencesStore::HasKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void MemoryPreferencesStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void MemoryPreferencesStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
}

void MemoryPreferencesStore::Save() {}

void MemoryPreferencesStore::BeginBatch() {
    mutex_.lock();
    try {
        batches_.push_back(values_);
    } catch (...) {
        mutex_.unlock();
        throw;
    }
}

void MemoryPreferencesStore::CommitBatch() {
    batches_.pop_back();
    mutex_.unlock();
}

void MemoryPreferencesStore::AbandonBatch() noexcept {
    values_ = std::move(batches_.back());
    batches_.pop_back();
    mutex_.unlock();
}

} // namespace Engine
