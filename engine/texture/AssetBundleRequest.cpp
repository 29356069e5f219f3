/*
 * Completes a load at most once and runs its handlers, each guarded so that an exception is logged
 * and goes no further.
 */
#include "engine/texture/AssetBundleRequest.h"

#include "engine/log/Log.h"

#include <utility>

namespace Engine {
namespace {

// One failing handler must not keep the others from running.
void CallGuarded(const AssetBundleRequest::Handler& handler, AssetBundleRequest& request) {
    try {
        handler(request);
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

} // namespace

SubscriptionToken AssetBundleRequest::SubscribeCompleted(Handler handler) {
    if (done_) {
        CallGuarded(handler, *this);
        return 0;
    }
    return completed_.Subscribe(
        [handler = std::move(handler)](AssetBundleRequest& request) { CallGuarded(handler, request); });
}

void AssetBundleRequest::Complete(std::shared_ptr<Engine::Asset> asset) {
    if (done_) return;
    // Set before the handlers run, so one that subscribes another has it called at once instead of
    // adding to the event being raised.
    done_ = true;
    asset_ = std::move(asset);
    completed_.Raise(*this);
    completed_.Clear();
}

} // namespace Engine
