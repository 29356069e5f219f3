#include "engine/web/WebPumpHook.h"

#include "engine/scene/FrameLoop.h"
#include "engine/web/WebTransport.h"

#include <memory>

namespace Engine {
namespace {

// Lives inside the subscribed handler: when the frame loop drops its subscribers, the handler and this marker go
// with them, which is how a stale subscription is told apart from a live one.
struct Marker {};

struct HookState {
    std::weak_ptr<Marker> marker;
    SubscriptionToken token = 0;
};

HookState& State() {
    static HookState state;
    return state;
}

} // namespace

void WebPumpHook::Install() {
    HookState& state = State();
    if (!state.marker.expired()) return;
    auto marker = std::make_shared<Marker>();
    state.marker = marker;
    state.token = FrameLoop::OnPreUpdate().Subscribe([marker] { WebTransport::Pump(); });
}

bool WebPumpHook::IsInstalled() { return !State().marker.expired(); }

void WebPumpHook::Uninstall() {
    HookState& state = State();
    if (!state.marker.expired()) FrameLoop::OnPreUpdate().Unsubscribe(state.token);
    state.marker.reset();
    state.token = 0;
}

} // namespace Engine
