#pragma once

#include "engine/scene/Behaviour.h"

// The event-bus test scene's buttons: one event the listeners show, one they filter out.
class ButtonScript : public Engine::Behaviour {
public:
    void TriggerAndShouldShow();
    void TriggerAndShouldNotShow();
};
