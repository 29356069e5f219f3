#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Tirvane::Cutting {

// The cutting sample's camera: it orbits `target` while the second pointer button is held and zooms with the
// scroll wheel.
class CameraOrbit : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> target;
    float distance = 2.0f;
    float xSpeed = 5.0f;
    float ySpeed = 5.0f;
    float yMinLimit = -90.0f;
    float yMaxLimit = 90.0f;
    float distanceMin = 2.0f;
    float distanceMax = 10.0f;

    void Start() override;
    void LateUpdate() override;

    float X() const { return x_; }
    float Y() const { return y_; }

    // Folded by 360 once each way, then clamped.
    static float ClampAngle(float angle, float min, float max);

private:
    float x_ = 0.0f;
    float y_ = 0.0f;
};

} // namespace Tirvane::Cutting
