/*
 * Routes an unhandled error to the installed handler, or to the log when none is set. Reporting
 * and replacing share one handler slot guarded by a mutex.
 */
#include "engine/promise/UnhandledRejection.h"

#include "engine/log/Log.h"

#include <mutex>
#include <utility>

namespace Engine {

namespace {

struct HookState {
    std::mutex mutex;
    UnhandledRejection::Handler handler;
};

HookState& Hook() {
    static HookState state;
    return state;
}

} // namespace

void UnhandledRejection::Report(std::exception_ptr error) {
    Handler handler;
    {
        // The handler is copied under the lock and called after its release, so it may itself call
        // SetHandler without deadlocking on the non-recursive mutex.
        std::lock_guard lock(Hook().mutex);
        handler = Hook().handler;
    }
    if (!handler) {
        Log::Exception(error);
        return;
    }
    try {
        handler(error);
    } catch (...) {
        // A failing report must not take a promise chain down with it.
        Log::Exception(std::current_exception());
    }
}

void UnhandledRejection::SetHandler(Handler handler) {
    std::lock_guard lock(Hook().mutex);
    Hook().handler = std::move(handler);
}

void UnhandledRejection::ResetForTests() { SetHandler(nullptr); }

} // namespace Engine
