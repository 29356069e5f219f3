/*
 * Turns the mouse state of one frame into an edge and a growing ratio, while the caller owns the
 * flags and totals and passes them in by reference.
 */
#include "game/crafting/HoldToFill.h"

#include "engine/input/Input.h"
#include "engine/scene/Time.h"

namespace Tirvane {

HoldToFill::Edge HoldToFill::Step(bool& over_ui, bool& pushed, float& elapsed, float& ratio, float duration) {
    Edge edge = Edge::None;
    if (Engine::Input::GetMouseButtonDown(0) && !over_ui) {
        pushed = true;
        edge = Edge::Pushed;
    } else if (Engine::Input::GetMouseButtonUp(0)) {
        over_ui = false;
        pushed = false;
        edge = Edge::Released;
    }
    // A release keeps elapsed, so the next press goes on from there. With a duration of 2, four
    // held frames of 0.5 bring ratio to 1; nothing caps it there.
    if (Engine::Input::GetMouseButton(0) && !over_ui && pushed) {
        elapsed += Engine::Time::DeltaTime();
        ratio = elapsed / duration;
    }
    return edge;
}

Engine::WaitUntil HoldToFill::UntilFull(const float& ratio) {
    return Engine::WaitUntil([&ratio] { return ratio >= 1.0f || Engine::Input::GetKeyDown(Engine::KeyCode::S); });
}

Engine::WaitWhile HoldToFill::WhileHeld() {
    return Engine::WaitWhile([] { return Engine::Input::GetMouseButton(0); });
}

} // namespace Tirvane
