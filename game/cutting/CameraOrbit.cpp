/*
 * Keeps two angles and a distance, changed by pointer motion and scrolling, and rebuilds the
 * camera's pose from them in LateUpdate.
 */
#include "game/cutting/CameraOrbit.h"

#include "engine/input/Input.h"

#include <algorithm>

namespace Tirvane::Cutting {

void CameraOrbit::Start() {
    const Engine::Vector3 angles = GetTransform()->EulerAngles();
    // The names cross over: x_ is the turn about the y axis, y_ the tilt about the x axis.
    x_ = angles.y;
    y_ = angles.x;
}

// With limits -90 and 90, 370 folds to 10, while 300 stays unfolded and clamps to 90.
float CameraOrbit::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

void CameraOrbit::LateUpdate() {
    if (!target) return;
    if (Engine::Input::GetMouseButton(1)) {
        const Engine::Vector2 motion = Engine::Input::PointerMotion();
        x_ += motion.x * xSpeed * distance;
        y_ -= motion.y * ySpeed;
    }
    y_ = ClampAngle(y_, yMinLimit, yMaxLimit);
    distance = std::clamp(distance - Engine::Input::ScrollDelta() * 5.0f, distanceMin, distanceMax);

    const Engine::Quaternion rotation = Engine::Rotations::Euler(y_, x_, 0.0f);
    auto* transform = GetTransform();
    transform->SetRotation(rotation);
    transform->SetPosition(rotation * Engine::Vector3(0.0f, 0.0f, -distance) + target->Position());
}

} // namespace Tirvane::Cutting
