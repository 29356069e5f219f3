#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <string>

namespace Vorbex::Tools::Extensions {

class AnimatorUtils {
public:
    // A routine for the caller to run: plays the state on the layer from normalized time 0, waits a frame, then
    // until the layer has left the state or played it through (normalized time 1).
    static Engine::Routine PlayAndWaitAnimationEnd(Engine::Ref<Engine::Animator> animator, std::string stateName,
                                                   std::int32_t layerIndex);
};

} // namespace Vorbex::Tools::Extensions
