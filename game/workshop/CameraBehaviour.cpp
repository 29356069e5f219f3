/*
 * Moves the camera's own transform toward an anchor with one position and one rotation smoother.
 * Both SetTarget forms go through Follow, which builds the smoothers; Update then reads the
 * anchor's pose each frame, so a moving anchor is followed.
 */
#include "game/workshop/CameraBehaviour.h"

namespace Tirvane::WorkshopCamera {

void CameraBehaviour::SetTarget(const Engine::Ref<Engine::Transform>& target) {
    Follow(target, _positionSmoothTime, _rotationSmoothTime);
}

void CameraBehaviour::SetTarget(const Engine::Ref<Engine::Transform>& target, float smooth_time) {
    Follow(target, smooth_time, smooth_time);
}

void CameraBehaviour::Follow(const Engine::Ref<Engine::Transform>& target, float position_time,
                             float rotation_time) {
    _targetTransform = target;
    const Engine::Ref<Engine::Transform> own(GetTransform());
    // Replacing the smoothers, rather than retargeting them, drops the old velocities and applies
    // the new times.
    _positionSmoother.emplace(own, position_time);
    _rotationSmoother.emplace(own, rotation_time);
}

void CameraBehaviour::Update() {
    // Until SetTarget has run there are no smoothers, even if a target was assigned directly.
    if (!_targetTransform || !_positionSmoother || !_rotationSmoother) return;
    _positionSmoother->Update(_targetTransform->Position());
    _rotationSmoother->Update(_targetTransform->EulerAngles());
}

} // namespace Tirvane::WorkshopCamera
