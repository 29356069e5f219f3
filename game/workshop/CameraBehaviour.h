#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/visuals/PositionSmoother.h"
#include "game/visuals/RotationSmoother.h"

#include <optional>

namespace Tirvane::WorkshopCamera {

// Glides the camera to the pose of a target anchor.
class CameraBehaviour : public Engine::Behaviour {
public:
    float _positionSmoothTime = 0.0f;
    float _rotationSmoothTime = 0.0f;
    Engine::Ref<Engine::Transform> _targetTransform;

    // A new target restarts the glide from the current pose, at rest.
    void SetTarget(const Engine::Ref<Engine::Transform>& target);
    void SetTarget(const Engine::Ref<Engine::Transform>& target, float smooth_time);

    void Update() override;

private:
    void Follow(const Engine::Ref<Engine::Transform>& target, float position_time, float rotation_time);

    std::optional<PositionSmoother> _positionSmoother;
    std::optional<RotationSmoother> _rotationSmoother;
};

} // namespace Tirvane::WorkshopCamera
