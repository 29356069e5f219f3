#pragma once

#include "engine/scene/MathTypes.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

// Moves a transform's local scale toward a target, a critically damped step per call.
class ScaleSmoother {
public:
    ScaleSmoother(Engine::Ref<Engine::Transform> to_smooth, float smooth_time);

    void Update(const Engine::Vector3& target);

private:
    Engine::Ref<Engine::Transform> _toSmooth;
    float _smoothTime;
    Engine::Vector3 _velocity{0.0f, 0.0f, 0.0f};
};
