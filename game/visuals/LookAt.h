#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

// Keeps its object facing another transform.
class LookAt : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> _toLookAt;

    void Update() override;
};
