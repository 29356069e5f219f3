/*
 * Reads the pointer's screen position and has the camera convert it to viewport space, with zero
 * depth.
 */
#include "game/cutting/SwipeLine.h"

#include "engine/input/Input.h"

namespace Tirvane::Cutting {

Engine::Vector3 SwipeLine::PointerViewport(const Engine::Camera& camera) {
    const Engine::Vector2 pointer = Engine::Input::PointerPosition();
    return camera.ScreenToViewportPoint(Engine::Vector3(pointer.x, pointer.y, 0.0f));
}

} // namespace Tirvane::Cutting
