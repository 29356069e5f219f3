#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {

// A camera's projection settings. A headless run renders nothing; what the game sets is kept.
class Camera : public Behaviour {
public:
    Camera() = default;

    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    // Half the view's height in world units; 5 by default.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    // Vertical, in degrees; 60 by default.
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }

    // The first active and enabled camera whose object is tagged "MainCamera"; null when none.
    static Camera* Main();

private:
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
};

} // namespace Engine
