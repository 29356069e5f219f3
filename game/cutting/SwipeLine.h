#pragma once

#include "engine/camera/Camera.h"
#include "engine/scene/MathTypes.h"

namespace Tirvane::Cutting {

// A swipe between two viewport points as the cutter takes it: the points of the camera's two rays at its near
// clip distance, and the end ray's direction.
struct SwipeLine {
    Engine::Vector3 begin;
    Engine::Vector3 end;
    Engine::Vector3 depth;

    static SwipeLine Through(const Engine::Camera& camera, const Engine::Vector3& start_viewport,
                             const Engine::Vector3& end_viewport) {
        const Engine::Ray startRay = camera.ViewportPointToRay(start_viewport);
        const Engine::Ray endRay = camera.ViewportPointToRay(end_viewport);
        const float near = camera.NearClipPlane();
        return {startRay.GetPoint(near), endRay.GetPoint(near), endRay.Direction()};
    }
    // The pointer's viewport point.
    static Engine::Vector3 PointerViewport(const Engine::Camera& camera);
};

} // namespace Tirvane::Cutting
