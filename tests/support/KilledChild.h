#pragma once

#include "engine/prefs/IPreferencesStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine::Testing {

// A preferences store that passes every call on and kills its own process with SIGKILL right after its
// writeCount-th write once armed, so a kill lands between two given writes of a batch.
class KillingStore : public IPreferencesStore {
public:
    explicit KillingStore(std::shared_ptr<IPreferencesStore> inner) : inner_(std::move(inner)) {}
    void KillAfterWrites(int writeCount) { remaining_ = writeCount; }

    std::string GetString(std::string_view key, std::string_view defaultValue) override {
        return inner_->GetString(key, defaultValue);
    }
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) override {
        return inner_->GetInt(key, defaultValue);
    }
    float GetFloat(std::string_view key, float defaultValue) override { return inner_->GetFloat(key, defaultValue); }
    void SetString(std::string_view key, std::string_view value) override {
        inner_->SetString(key, value);
        Wrote();
    }
    void SetInt(std::string_view key, std::int32_t value) override {
        inner_->SetInt(key, value);
        Wrote();
    }
    void SetFloat(std::string_view key, float value) override {
        inner_->SetFloat(key, value);
        Wrote();
    }
    bool HasKey(std::string_view key) override { return inner_->HasKey(key); }
    void DeleteKey(std::string_view key) override {
        inner_->DeleteKey(key);
        Wrote();
    }
    void DeleteAll() override {
        inner_->DeleteAll();
        Wrote();
    }
    void Save() override { inner_->Save(); }
    void BeginBatch() override { inner_->BeginBatch(); }
    void CommitBatch() override { inner_->CommitBatch(); }
    void AbandonBatch() noexcept override { inner_->AbandonBatch(); }

private:
    void Wrote() {
        if (remaining_ > 0 && --remaining_ == 0) ::kill(::getpid(), SIGKILL);
    }

    std::shared_ptr<IPreferencesStore> inner_;
    int remaining_ = 0;
};

// Runs body in a forked child, which must die of SIGKILL (an exit of the child is a failure).
inline void RunInKilledChild(const std::function<void()>& body) {
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        try {
            body();
        } catch (...) {
            ::_exit(3);
        }
        ::kill(::getpid(), SIGKILL);
        ::_exit(4); // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

} // namespace Engine::Testing
