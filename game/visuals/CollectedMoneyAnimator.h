#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/visuals/EasingTransition.h"

#include <cstdint>

// Sends a burst of coins from a point to a target, their starts spread over totalDuration; each coin flies as set
// here.
class CollectedMoneyAnimator : public Engine::Behaviour, public CoinFlight {
public:
    Engine::Ref<EasingTransition> template_;
    std::int32_t count = 0;
    float totalDuration = 0.0f;

    // Clears what an earlier run left behind.
    void OnEnable() override;

    // A non-negative overrideCount takes the place of count.
    void Animate(const Engine::Vector3& startingPos, const Engine::Transform& targetPos, std::int32_t overrideCount);
};
