#pragma once

#include "engine/scene/Behaviour.h"

// Marks a dirt object; it does nothing of its own.
class DirtBehaviour : public Engine::Behaviour {
public:
    DirtBehaviour() = default;
    DirtBehaviour(const DirtBehaviour&) = default;
};
