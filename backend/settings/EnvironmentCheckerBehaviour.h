#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

// The stage banner's component: its animator plays "Show" and "Close".
class EnvironmentCheckerBehaviour : public Engine::Behaviour {
public:
    // Bound to the banner's close control: plays "Close" and destroys the banner a second later.
    void OnClose();

    // Waits one second of real time, then plays "Show" on the banner's animator.
    static Engine::Routine DisplayWarning();

    Engine::Ref<Engine::Animator> animator;

    // The banner's component (null while there is none): EnvironmentChecker's environmentCheckerBehaviour. It
    // lives here so that the checker depends on this behaviour and not the other way round.
    static Engine::Ref<EnvironmentCheckerBehaviour>& Banner();
};
