/*
 * Forwards to one function-local FrameHook, created on first use, whose callback runs
 * WebTransport::Pump; the three calls share that hook's state.
 */
#include "engine/web/WebPumpHook.h"

#include "engine/scene/FrameHook.h"
#include "engine/web/WebTransport.h"

namespace Engine {
namespace {
FrameHook& Hook() {
    static FrameHook hook([] { WebTransport::Pump(); });
    return hook;
}
} // namespace

void WebPumpHook::Install() { Hook().Install(); }
bool WebPumpHook::IsInstalled() { return Hook().IsInstalled(); }
void WebPumpHook::Uninstall() { Hook().Uninstall(); }

} // namespace Engine
