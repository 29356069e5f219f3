#pragma once

#include "engine/scene/Behaviour.h"

namespace Tirvane::Digging {

class SlicedRockBehaviour : public Engine::Behaviour {
public:
    SlicedRockBehaviour() = default;
    SlicedRockBehaviour(const SlicedRockBehaviour&) = default;

    float _mass = 1.0f;

    // Every rigid body of this object weighs _mass.
    void SetMass();
};

} // namespace Tirvane::Digging
