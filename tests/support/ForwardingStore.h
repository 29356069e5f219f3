#pragma once

#include "engine/prefs/IPreferencesStore.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Engine::Testing {

// A preferences store that passes every call on to another and tells OnWrite of each write (the key; none for
// DeleteAll) once it is done: the base of the stores tests put between the code and the real store.
class ForwardingStore : public IPreferencesStore {
public:
    explicit ForwardingStore(std::shared_ptr<IPreferencesStore> inner) : inner_(std::move(inner)) {}

    std::string GetString(std::string_view key, std::string_view defaultValue) override {
        return inner_->GetString(key, defaultValue);
    }
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) override {
        return inner_->GetInt(key, defaultValue);
    }
    float GetFloat(std::string_view key, float defaultValue) override { return inner_->GetFloat(key, defaultValue); }
    void SetString(std::string_view key, std::string_view value) override {
        inner_->SetString(key, value);
        OnWrite(key);
    }
    void SetInt(std::string_view key, std::int32_t value) override {
        inner_->SetInt(key, value);
        OnWrite(key);
    }
    void SetFloat(std::string_view key, float value) override {
        inner_->SetFloat(key, value);
        OnWrite(key);
    }
    bool HasKey(std::string_view key) override { return inner_->HasKey(key); }
    void DeleteKey(std::string_view key) override {
        inner_->DeleteKey(key);
        OnWrite(key);
    }
    void DeleteAll() override {
        inner_->DeleteAll();
        OnWrite({});
    }
    void Save() override { inner_->Save(); }
    void BeginBatch() override { inner_->BeginBatch(); }
    void CommitBatch() override { inner_->CommitBatch(); }
    void AbandonBatch() noexcept override { inner_->AbandonBatch(); }

protected:
    virtual void OnWrite(std::string_view key) = 0;

private:
    std::shared_ptr<IPreferencesStore> inner_;
};

} // namespace Engine::Testing
