#pragma once

#include "engine/core/Event.h"

#include <functional>

namespace Engine {

// A scene load or unload that completes on a later frame, at the start of that frame. A routine can co_await it
// (through its shared_ptr). Main-thread use.
class AsyncOperation {
public:
    using Handler = std::function<void(AsyncOperation&)>;

    bool IsDone() const { return done_; }
    // 0 until done, then 1.
    float Progress() const { return done_ ? 1.0f : 0.0f; }
    // Called once the operation completes; at once when it already has.
    SubscriptionToken SubscribeCompleted(Handler handler);
    bool UnsubscribeCompleted(SubscriptionToken token) { return completed_.Unsubscribe(token); }

    // Completes the operation and calls its handlers (the engine's scene loading does this).
    void Complete();

private:
    bool done_ = false;
    Event<AsyncOperation&> completed_;
};

} // namespace Engine
