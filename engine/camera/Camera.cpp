#include "engine/camera/Camera.h"

namespace Engine {

Camera* Camera::Main() {
    for (const auto& camera : Object::FindObjectsOfType<Camera>()) {
        if (camera->IsActiveAndEnabled() && camera->CompareTag("MainCamera")) return camera.Get();
    }
    return nullptr;
}

} // namespace Engine
