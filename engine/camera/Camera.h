#pragma once

#include "engine/math/Ray.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

// A camera's projection. A headless run renders nothing; the projection still maps between the world, the
// viewport ((0, 0) lower left to (1, 1) upper right) and the screen (pixels of the whole screen, from the lower
// left). The camera looks along its transform's forward; points carry their depth in z, in world units along
// the forward direction.
class Camera : public Behaviour {
public:
    Camera();

    // Enabled cameras run the screen effects on their objects each frame.
    void OnEnable() override;
    void OnDisable() override;

    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    // Half the view's height in world units; 5 by default.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    // Vertical, in degrees; 60 by default.
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float NearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
    float FarClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
    // The screen's width over its height (1 for an empty screen).
    float Aspect() const;

    // From the point on the near plane toward the point, through a screen or viewport point (z ignored).
    Ray ScreenPointToRay(const Vector3& position) const;
    Ray ViewportPointToRay(const Vector3& position) const;
    Vector3 ScreenToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToScreenPoint(const Vector3& position) const;
    // z of the result: the point's depth.
    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    // z of the argument: the depth of the point wanted.
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    Vector3 ScreenToWorldPoint(const Vector3& position) const;

    // The first active and enabled camera whose object is tagged "MainCamera"; null when none.
    static Camera* Main();

private:
    // The point of camera space (x right, y up, z forward) at a viewport point and depth.
    Vector3 ViewportToCamera(const Vector3& position) const;

    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
};

} // namespace Engine
