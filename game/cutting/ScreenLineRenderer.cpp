/*
 * Follows a left-button drag frame by frame and, on release, raises OnLineDrawn with the swipe as
 * a world-space line.
 */
#include "game/cutting/ScreenLineRenderer.h"

#include "engine/input/Input.h"
#include "game/cutting/SwipeLine.h"

namespace Tirvane::Cutting {

void ScreenLineRenderer::Update() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    if (Engine::Input::GetMouseButtonDown(0)) {
        dragging_ = true;
        start_ = end_ = SwipeLine::PointerViewport(*camera);
    } else if (dragging_ && Engine::Input::GetMouseButton(0)) {
        end_ = SwipeLine::PointerViewport(*camera);
    } else if (dragging_ && Engine::Input::GetMouseButtonUp(0)) {
        dragging_ = false;
        end_ = SwipeLine::PointerViewport(*camera);
        // Built with the camera as it stands at the release; a click without movement gives equal
        // begin and end.
        const SwipeLine line = SwipeLine::Through(*camera, start_, end_);
        OnLineDrawn.Raise(line.begin, line.end, line.depth);
    }
}

} // namespace Tirvane::Cutting
