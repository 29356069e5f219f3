/*
 * Runs completion handlers exactly once, either from Complete or at once for late subscribers, and
 * logs what a handler throws.
 */
#include "engine/scene/AsyncOperation.h"

#include "engine/log/Log.h"

#include <utility>

namespace Engine {
namespace {

// One failing handler must not keep the others from running.
void CallGuarded(const AsyncOperation::Handler& handler, AsyncOperation& operation) {
    try {
        handler(operation);
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

} // namespace

SubscriptionToken AsyncOperation::SubscribeCompleted(Handler handler) {
    if (done_) {
        CallGuarded(handler, *this);
        // Nothing was subscribed, so there is no token to give.
        return 0;
    }
    return completed_.Subscribe(
        [handler = std::move(handler)](AsyncOperation& operation) { CallGuarded(handler, operation); });
}

void AsyncOperation::Complete() {
    if (done_) return;
    // Set before the handlers run, so they see IsDone() as true and a nested Complete returns
    // early.
    done_ = true;
    completed_.Raise(*this);
    completed_.Clear();
}

} // namespace Engine
