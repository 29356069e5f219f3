#pragma once

#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Tirvane::Ringbook {

// Designer references of one jewel position of the book; it does nothing itself.
class RingAnchorBehaviour : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Animator> ringAnimator;
    Engine::Ref<Engine::Transform> ringAnchor;
    Engine::Ref<Engine::ParticleSystem> collectFx;
};

} // namespace Tirvane::Ringbook
