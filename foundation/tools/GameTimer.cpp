#include "foundation/tools/GameTimer.h"

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "foundation/threading/MainThreadExecutor.h"

namespace Vorbex::Tools::Plexa {
namespace {

struct TimerState {
    bool _isInit = false;
    float _focusOutTime = 0;
    float _focusInTime = 0;
    float _baseTime = 0;
    // A loss of focus not yet matched by a gain: only then does a gain count time spent away.
    bool focusLost = false;
};

TimerState& State() {
    static TimerState state;
    return state;
}

} // namespace

void GameTimer::Init() {
    auto& state = State();
    state._isInit = true;
    // Armed while out of focus: the time away counts from now (nothing earlier was seen).
    if (!Engine::FrameLoop::HasFocus() && !state.focusLost) {
        state._focusOutTime = Engine::Time::RealtimeSinceStartup();
        state.focusLost = true;
    }
    MainThreadExecutor::ExecuteOnApplicationFocus(&GameTimer::OnAppFocus);
}

float GameTimer::GetTime() {
    if (!State()._isInit) Init();
    return Engine::Time::RealtimeSinceStartup() - State()._baseTime;
}

void GameTimer::OnAppFocus(bool hasFocus) {
    auto& state = State();
    const float now = Engine::Time::RealtimeSinceStartup();
    if (hasFocus) {
        state._focusInTime = now;
        // A gain with no loss before it (the first focus event of a run) spent no time away.
        if (state.focusLost) state._baseTime += state._focusInTime - state._focusOutTime;
        state.focusLost = false;
    } else {
        state._focusOutTime = now;
        state.focusLost = true;
    }
    // The executor empties its focus queue each time it runs it: stay armed for the next change.
    MainThreadExecutor::ExecuteOnApplicationFocus(&GameTimer::OnAppFocus);
}

void GameTimer::ResetForTests() { State() = TimerState{}; }

} // namespace Vorbex::Tools::Plexa
