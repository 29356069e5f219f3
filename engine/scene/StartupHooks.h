#pragma once

#include <functional>

namespace Engine {

enum class StartupPhase {
    // Just before the first scene of the launch is built.
    BeforeSceneLoad,
    // Once the first scene's objects have woken (after its loaded event, before their Start).
    AfterSceneLoad,
};

// Work run once per launch around the first scene load, registered by the composition root before that load.
// Hooks of a phase run in registration order; one that throws is logged and the others still run. A hook
// registered once its phase has passed never runs. Forgotten by FrameLoop::ResetForTests. Main thread only.
class StartupHooks {
public:
    using Hook = std::function<void()>;

    static void Register(StartupPhase phase, Hook hook);
};

} // namespace Engine
