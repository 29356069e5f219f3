#pragma once

#include "tests/support/ForwardingStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine::Testing {

// A preferences store that passes every call on and kills its own process with SIGKILL right after its
// writeCount-th write once armed, so a kill lands between two given writes of a batch.
class KillingStore : public ForwardingStore {
public:
    explicit KillingStore(std::shared_ptr<IPreferencesStore> inner) : ForwardingStore(std::move(inner)) {}
    void KillAfterWrites(int writeCount) { remaining_ = writeCount; }

protected:
    void OnWrite(std::string_view) override {
        if (remaining_ > 0 && --remaining_ == 0) ::kill(::getpid(), SIGKILL);
    }

private:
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
