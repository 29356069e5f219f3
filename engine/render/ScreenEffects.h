#pragma once

namespace Engine {
class Camera;
}

namespace Engine::Detail {

// The render step of the frame: each enabled camera (in the order they were enabled) hands the headless image
// it rendered through the screen effects on its object, in component order, each drawing into the next target.
struct ScreenEffects {
    static void Add(Camera& camera);
    static void Remove(Camera& camera);
    static void Render();
};

} // namespace Engine::Detail
