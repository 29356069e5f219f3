/*
 * Damps local scale from its present value on each Update, so the parent's scale plays no part;
 * the velocity carried between calls keeps the change continuous.
 */
#include "game/visuals/ScaleSmoother.h"

#include "engine/math/MathFunctions.h"

#include <utility>

ScaleSmoother::ScaleSmoother(Engine::Ref<Engine::Transform> to_smooth, float smooth_time)
    : _toSmooth(std::move(to_smooth)), _smoothTime(smooth_time) {}

void ScaleSmoother::Update(const Engine::Vector3& target) {
    if (!_toSmooth) return;
    _toSmooth->SetLocalScale(Engine::Math::SmoothDamp(_toSmooth->LocalScale(), target, _velocity, _smoothTime));
}
