#pragma once

#include "engine/prefs/IPreferencesStore.h"

#include <memory>

namespace Engine {

// One batch of a preferences store for the scope: abandoned unless Commit() was called, so an exception
// between the writes leaves none of them stored. Holds the store, so a store swapped meanwhile stays alive.
class PreferencesBatch {
public:
    explicit PreferencesBatch(std::shared_ptr<IPreferencesStore> store) : store_(std::move(store)) {
        store_->BeginBatch();
    }
    ~PreferencesBatch() {
        if (!done_) store_->AbandonBatch();
    }
    PreferencesBatch(const PreferencesBatch&) = delete;
    PreferencesBatch& operator=(const PreferencesBatch&) = delete;

    void Commit() {
        store_->CommitBatch();
        done_ = true;
    }

private:
    std::shared_ptr<IPreferencesStore> store_;
    bool done_ = false;
};

} // namespace Engine
