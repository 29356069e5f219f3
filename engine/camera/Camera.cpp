/*
 * Converts points between world, camera, viewport and screen space by way of the view's half
 * height and half width at the point's depth. Screen calls pass through viewport space, so the
 * projection itself sits in ViewportToCamera and its inverse, WorldToViewportPoint, which must
 * change together. Enabling a camera adds it to the screen effects and disabling removes it.
 */
#include "engine/camera/Camera.h"

#include "engine/math/MathFunctions.h"
#include "engine/render/ScreenEffects.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Transform.h"
#include "engine/settings/Screen.h"

#include <cmath>

namespace Engine {
namespace {
Vector2 ScreenSize() { return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }
} // namespace

Camera::Camera() { FrameLoop::SetRenderHook(&Detail::ScreenEffects::Render); }

void Camera::OnEnable() { Detail::ScreenEffects::Add(*this); }
void Camera::OnDisable() { Detail::ScreenEffects::Remove(*this); }

Camera* Camera::Main() {
    for (const auto& camera : Object::FindObjectsOfType<Camera>()) {
        if (camera->IsActiveAndEnabled() && camera->CompareTag("MainCamera")) return camera.Get();
    }
    return nullptr;
}

float Camera::Aspect() const {
    const Vector2 size = ScreenSize();
    return size.x > 0.0f && size.y > 0.0f ? size.x / size.y : 1.0f;
}

Vector3 Camera::ViewportToCamera(const Vector3& position) const {
    // A perspective view widens with depth: at 60 degrees and depth 10 the half height is tan(30°)
    // × 10, about 5.77. An orthographic one is the same at every depth.
    const float halfHeight = orthographic_ ? orthographicSize_
                                           : std::tan(fieldOfView_ * 0.5f * Math::kDeg2Rad) * position.z;
    const float halfWidth = halfHeight * Aspect();
    return {(position.x * 2.0f - 1.0f) * halfWidth, (position.y * 2.0f - 1.0f) * halfHeight, position.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    const Transform* transform = GetTransform();
    return transform->Position() + transform->Rotation() * ViewportToCamera(position);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Transform* transform = GetTransform();
    // Undoes ViewportToWorldPoint in reverse order: the position comes off first, then the
    // rotation.
    const Vector3 local = glm::inverse(transform->Rotation()) * (position - transform->Position());
    const float halfHeight = orthographic_ ? orthographicSize_
                                           : std::tan(fieldOfView_ * 0.5f * Math::kDeg2Rad) * local.z;
    const float halfWidth = halfHeight * Aspect();
    // A perspective view has no height at depth 0; the centre is returned instead of dividing by
    // zero.
    if (halfHeight == 0.0f) return {0.5f, 0.5f, local.z};
    return {local.x / halfWidth * 0.5f + 0.5f, local.y / halfHeight * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
    const Vector2 size = ScreenSize();
    return {size.x > 0.0f ? position.x / size.x : 0.0f, size.y > 0.0f ? position.y / size.y : 0.0f, position.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
    const Vector2 size = ScreenSize();
    return {position.x * size.x, position.y * size.y, position.z};
}

Ray Camera::ViewportPointToRay(const Vector3& position) const {
    // The caller's z is replaced by the near plane's depth.
    const Vector3 nearPoint = ViewportToWorldPoint({position.x, position.y, nearClipPlane_});
    if (orthographic_) return Ray(nearPoint, GetTransform()->Forward());
    // Perspective rays fan out from the camera's position, while orthographic ones run parallel to
    // its forward.
    return Ray(nearPoint, nearPoint - GetTransform()->Position());
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

} // namespace Engine
