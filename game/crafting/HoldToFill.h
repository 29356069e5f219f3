#pragma once

#include "engine/scene/Routine.h"

namespace Tirvane {

// The hold that melts and pours: progress grows only while the pointer is held by a press that began off the
// station's interface, and stops at the release; the station's task is done at full progress or on the key S.
struct HoldToFill {
    enum class Edge { None, Pushed, Released };

    // One frame of the station's input; says whether a press off the interface began or the pointer went up.
    static Edge Step(bool& over_ui, bool& pushed, float& elapsed, float& ratio, float duration);
    // Until `ratio` reaches 1 or S is pressed; `ratio` must outlive the wait.
    static Engine::WaitUntil UntilFull(const float& ratio);
    static Engine::WaitWhile WhileHeld();
};

} // namespace Tirvane
