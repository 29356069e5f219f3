#pragma once

#include "engine/camera/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Ref.h"

namespace Vorbex::Tools::Plexa {

// Widens an orthographic camera on screens narrower than the reference aspect, so the reference width stays in
// view.
class CameraResizer : public Engine::Behaviour {
public:
    // The reference width and height.
    Engine::Vector2 Ratio{0.0f, 0.0f};
    float Coefficient = 1.0f;
    Engine::Ref<Engine::Camera> cam;

    void Awake() override;
};

} // namespace Vorbex::Tools::Plexa
