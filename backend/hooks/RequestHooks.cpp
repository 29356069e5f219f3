/*
 * Keeps the two registered handlers in one process-wide state and forwards each call to the
 * matching one. A setter swaps the handler under the mutex; a call copies it under the mutex, lets
 * the lock go and only then runs the copy. A missing handler and a throwing handler both end in a
 * rejected promise.
 */
#include "backend/hooks/RequestHooks.h"

#include <mutex>
#include <stdexcept>
#include <utility>

namespace Vorbex::Services::DevTools::Request {
namespace {

struct Hooks {
    std::mutex mutex;
    RequestHooks::LoaderGetOneHandler loaderGetOne;
    RequestHooks::PostHandler post;
};

Hooks& State() {
    // A local static is built on first use, so handlers can be registered even while other static
    // objects are still being initialised.
    static Hooks hooks;
    return hooks;
}

RequestHooks::ResponsePromise Offline() {
    return RequestHooks::ResponsePromise::Rejected(std::runtime_error(std::string(RequestHooks::kOfflineSelected)));
}

} // namespace

void RequestHooks::SetLoaderGetOne(LoaderGetOneHandler handler) {
    auto& hooks = State();
    std::lock_guard lock(hooks.mutex);
    hooks.loaderGetOne = std::move(handler);
}

void RequestHooks::SetPost(PostHandler handler) {
    auto& hooks = State();
    std::lock_guard lock(hooks.mutex);
    hooks.post = std::move(handler);
}

RequestHooks::ResponsePromise RequestHooks::LoaderGetOne(const LoaderRequest& request) {
    // The copy keeps the handler's captures alive if another thread replaces it during the call.
    // Running it outside the lock lets a handler use these hooks itself without deadlocking.
    LoaderGetOneHandler handler;
    {
        auto& hooks = State();
        std::lock_guard lock(hooks.mutex);
        handler = hooks.loaderGetOne;
    }
    if (!handler) return Offline();
    try {
        return handler(request);
    } catch (...) {
        return ResponsePromise::Rejected(std::current_exception());
    }
}

RequestHooks::ResponsePromise RequestHooks::Post(const std::string& route,
                                                 const std::shared_ptr<Libs::JSON::JSONObject>& parameters,
                                                 bool needSDKInitialized) {
    PostHandler handler;
    {
        auto& hooks = State();
        std::lock_guard lock(hooks.mutex);
        handler = hooks.post;
    }
    if (!handler) return Offline();
    try {
        return handler(route, parameters, needSDKInitialized);
    } catch (...) {
        return ResponsePromise::Rejected(std::current_exception());
    }
}

void RequestHooks::ResetForTests() {
    auto& hooks = State();
    std::lock_guard lock(hooks.mutex);
    // Null empties the std::function, so the next call takes the Offline() path.
    hooks.loaderGetOne = nullptr;
    hooks.post = nullptr;
}

} // namespace Vorbex::Services::DevTools::Request
