#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <memory>

namespace Engine {

// A piece of engine work pumped once a frame from the frame loop's pre-update step (web transfers, asset loads).
// Install is idempotent and notices when the frame loop forgot its subscribers (FrameLoop::ResetForTests), so
// callers simply install before they wait on the work.
class FrameHook {
public:
    explicit FrameHook(std::function<void()> pump);

    void Install();
    bool IsInstalled() const;
    void Uninstall();

private:
    // Lives inside the subscribed handler: when the frame loop drops its subscribers, the handler and this marker
    // go with them, which is how a stale subscription is told apart from a live one.
    struct Marker {};
    std::function<void()> pump_;
    std::weak_ptr<Marker> marker_;
    SubscriptionToken token_ = 0;
};

} // namespace Engine
