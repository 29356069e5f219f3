#pragma once

#include "engine/scene/Routine.h"

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace Engine::Detail {

enum class WaitKind : std::uint8_t { None, NextFrame, ScaledTime, RealTime, Polled, EndOfFrame, Nested };

// One started routine: its host and its stack of nested routine frames (the innermost last). The frame loop
// resumes it from one loop (Run), so nesting never grows the machine stack.
struct RoutineTask {
    Behaviour* host = nullptr;
    std::vector<std::shared_ptr<RoutineState>> stack;
    WaitKind wait = WaitKind::None;
    int waitFrame = 0;   // the frame in which the wait began: it is first looked at in a later frame
    double until = 0.0;  // for timed waits
    std::function<bool()> ready;
    std::exception_ptr pending; // handed to the routine when it resumes
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

std::shared_ptr<RoutineTask> StartTask(Behaviour& host, std::shared_ptr<RoutineState> state);
// Stops at once, or at the next wait when it is running right now.
void StopTask(RoutineTask& task);
void RunDueRoutines();
void RunEndOfFrameRoutines();
// Destroys every routine frame without further ado.
void DropAllRoutines(std::vector<std::shared_ptr<RoutineTask>>& tasks);

} // namespace Engine::Detail
