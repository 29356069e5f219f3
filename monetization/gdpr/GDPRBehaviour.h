#pragma once

#include "engine/scene/Behaviour.h"

// Starts the monetization start-up from a scene and logs the consent service's events; its two operations are for
// buttons.
class GDPRBehaviour : public Engine::Behaviour {
public:
    void Start() override;

    // Reopens the choice page.
    void ShowPopUp();
    void ClearCache();
};
