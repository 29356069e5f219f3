#pragma once

#include "engine/scene/MathTypes.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

// Moves a transform's world position toward a target, a critically damped step per call.
class PositionSmoother {
public:
    PositionSmoother(Engine::Ref<Engine::Transform> to_smooth, float smooth_time);

    // Once a frame. A destroyed transform is left alone.
    void Update(const Engine::Vector3& target);

private:
    Engine::Ref<Engine::Transform> _toSmooth;
    float _smoothTime;
    Engine::Vector3 _velocity{0.0f, 0.0f, 0.0f};
};
