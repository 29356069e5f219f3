#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/visuals/CollectedMoneyAnimator.h"

#include <cstdint>

// A test scene's button: one burst from start to end.
class TestMagneticMoney : public Engine::Behaviour {
public:
    Engine::Ref<CollectedMoneyAnimator> collectedMoneyAnimator;
    Engine::Ref<Engine::Transform> start;
    Engine::Ref<Engine::Transform> end;
    std::int32_t count = 0;

    void Animate();
};
