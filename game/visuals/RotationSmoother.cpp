/*
 * Each Update reads the transform's present Euler angles, damps the three axes separately and
 * writes them back together, keeping the result for the getters.
 */
#include "game/visuals/RotationSmoother.h"

#include "engine/math/MathFunctions.h"

#include <utility>

RotationSmoother::RotationSmoother(Engine::Ref<Engine::Transform> to_rotate, float smooth_time)
    : _toRotate(std::move(to_rotate)), _smoothTime(smooth_time) {}

void RotationSmoother::Update(const Engine::Vector3& target) {
    if (!_toRotate) return;
    const Engine::Vector3 current = _toRotate->EulerAngles();
    // Each axis needs its own velocity, carried between calls. From 350 to 10 degrees the turn is
    // 20 forward, not 340 back.
    _x = Engine::Math::SmoothDampAngle(current.x, target.x, _xRingVelocity, _smoothTime);
    _y = Engine::Math::SmoothDampAngle(current.y, target.y, _yRingVelocity, _smoothTime);
    _z = Engine::Math::SmoothDampAngle(current.z, target.z, _zRingVelocity, _smoothTime);
    _toRotate->SetEulerAngles({_x, _y, _z});
}
