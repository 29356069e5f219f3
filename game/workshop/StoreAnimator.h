#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Tirvane::Workshop {

// Swaps a display unit's model and plays the upgrade effect when the level-up animation says so.
class StoreAnimator : public Engine::Behaviour {
public:
    Engine::Ref<Engine::ParticleSystem> _upgradeFx;
    Engine::Ref<Engine::GameObject> toHide;
    Engine::Ref<Engine::GameObject> toShow;

    // The level-up animation's events reach Swap and PlayFx through the animator on this object.
    void Awake() override;

    void Swap();
    void PlayFx();
};

} // namespace Tirvane::Workshop
