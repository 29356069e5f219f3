/*
 * Subscribes a pump function to the frame loop's pre-update event and detects through a weak
 * marker whether that subscription still exists.
 */
#include "engine/scene/FrameHook.h"

#include "engine/scene/FrameLoop.h"

#include <utility>

namespace Engine {

FrameHook::FrameHook(std::function<void()> pump) : pump_(std::move(pump)) {}

void FrameHook::Install() {
    if (!marker_.expired()) return;
    auto marker = std::make_shared<Marker>();
    marker_ = marker;
    // The handler must capture `marker`: marker_ is weak, so this capture alone keeps it alive
    // after Install returns.
    token_ = FrameLoop::OnPreUpdate().Subscribe([marker, pump = pump_] { pump(); });
}

bool FrameHook::IsInstalled() const { return !marker_.expired(); }

void FrameHook::Uninstall() {
    if (!marker_.expired()) FrameLoop::OnPreUpdate().Unsubscribe(token_);
    marker_.reset();
    token_ = 0;
}

} // namespace Engine
