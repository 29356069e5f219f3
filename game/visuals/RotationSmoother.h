#pragma once

#include "engine/scene/MathTypes.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

// Turns a transform toward target Euler angles (degrees), each axis smoothed on its own the short way round.
class RotationSmoother {
public:
    RotationSmoother(Engine::Ref<Engine::Transform> to_rotate, float smooth_time);

    void Update(const Engine::Vector3& target);

    float X() const { return _x; }
    float Y() const { return _y; }
    float Z() const { return _z; }

private:
    Engine::Ref<Engine::Transform> _toRotate;
    float _smoothTime;
    float _xRingVelocity = 0.0f;
    float _yRingVelocity = 0.0f;
    float _zRingVelocity = 0.0f;
    // The angles last set.
    float _x = 0.0f;
    float _y = 0.0f;
    float _z = 0.0f;
};
