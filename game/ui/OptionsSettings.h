#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Tirvane {

// The options button: opens and closes the options panel.
class OptionsSettings : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Animator> _animator;

    void Toggle();
};

} // namespace Tirvane
