/*
 * Wraps one damped move: each Update reads the transform's present position, so outside moves are
 * picked up, while the velocity kept between calls makes the motion continuous.
 */
#include "game/visuals/PositionSmoother.h"

#include "engine/math/MathFunctions.h"

#include <utility>

PositionSmoother::PositionSmoother(Engine::Ref<Engine::Transform> to_smooth, float smooth_time)
    : _toSmooth(std::move(to_smooth)), _smoothTime(smooth_time) {}

void PositionSmoother::Update(const Engine::Vector3& target) {
    if (!_toSmooth) return;
    _toSmooth->SetPosition(Engine::Math::SmoothDamp(_toSmooth->Position(), target, _velocity, _smoothTime));
}
