/*
 * Keeps preferences in a map and makes batches undoable by logging what each write replaces. Set
 * and the delete methods pass a key to Remember before touching the map; it records the old value
 * in the innermost open batch's log. Abandoning replays that log backwards, while committing hands
 * it to the enclosing batch or, for the outermost, drops it. BeginBatch leaves the mutex locked
 * and CommitBatch or AbandonBatch unlocks it, so a begin needs exactly one end, on the same
 * thread.
 */
#include "engine/prefs/MemoryPreferencesStore.h"

#include <iterator>

namespace Engine {

template <class T>
T MemoryPreferencesStore::Get(std::string_view key, T defaultValue) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // get_if gives null when another type is stored: after SetInt of 5, GetFloat returns its
    // default, not 5.0.
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return defaultValue;
}

void MemoryPreferencesStore::Remember(std::string_view key) {
    if (batches_.empty()) return;
    const auto it = values_.find(key);
    // An absent key is logged with no previous value, which tells AbandonBatch to erase it.
    batches_.back().push_back({std::string(key), it == values_.end() ? std::nullopt : std::optional(it->second)});
}

void MemoryPreferencesStore::Set(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    Remember(key);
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
    if (auto it = values_.find(key); it != values_.end()) {
        // Has to precede the erase, because Remember looks the old value up in the map.
        Remember(key);
        values_.erase(it);
    }
}

void MemoryPreferencesStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    for (const auto& entry : values_) Remember(entry.first);
    values_.clear();
}

void MemoryPreferencesStore::Save() {}

void MemoryPreferencesStore::BeginBatch() {
    mutex_.lock();
    try {
        // If the log cannot be allocated there is no batch to end, so the lock is given back here.
        batches_.emplace_back();
    } catch (...) {
        mutex_.unlock();
        throw;
    }
}

void MemoryPreferencesStore::CommitBatch() {
    // An inner batch's writes stay undoable by the batch around it.
    if (batches_.size() > 1) {
        // Appending keeps the joined log in write order, which the backwards undo depends on.
        auto& outer = batches_[batches_.size() - 2];
        outer.insert(outer.end(), std::make_move_iterator(batches_.back().begin()),
                     std::make_move_iterator(batches_.back().end()));
    }
    batches_.pop_back();
    mutex_.unlock();
}

void MemoryPreferencesStore::AbandonBatch() noexcept {
    auto& undo = batches_.back();
    // Newest first, so the oldest record of a key wins: a value 1 set to 2 and then 3 logs 1, 2
    // and is restored to 2, then 1.
    for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
        if (it->previous) values_.insert_or_assign(std::move(it->key), std::move(*it->previous));
        else values_.erase(it->key);
    }
    batches_.pop_back();
    mutex_.unlock();
}

} // namespace Engine
