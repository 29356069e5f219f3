#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/visuals/EasingTransition.h"

#include <cstdint>

// Sends a burst of coins from a point to a target, their starts spread over totalDuration.
class CollectedMoneyAnimator : public Engine::Behaviour {
public:
    using EasingFunctions = EasingTransition::EasingFunctions;

    Engine::Ref<EasingTransition> template_;
    std::int32_t count = 0;
    float totalDuration = 0.0f;
    EasingFunctions easingRadius = EasingFunctions::Linear;
    float minRadius = 0.0f;
    float maxRadius = 0.0f;
    float radiusDuration = 0.0f;
    EasingFunctions easingMove = EasingFunctions::Linear;
    float moveDuration = 0.0f;

    // Clears what an earlier run left behind.
    void OnEnable() override;

    // A non-negative overrideCount takes the place of count.
    void Animate(const Engine::Vector3& startingPos, const Engine::Transform& targetPos, std::int32_t overrideCount);
};
