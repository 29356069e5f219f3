#pragma once

#include "engine/scene/MathTypes.h"

#include <cstdint>
#include <vector>

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    std::int32_t fingerId = 0;
    // In screen pixels, from the lower-left corner.
    Vector2 position{0.0f, 0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// The pointer state the game reads: the mouse and the touches. A headless run has neither, so tests and tools
// set them. Main thread.
class Input {
public:
    static Vector3 MousePosition();
    static void SetMousePosition(const Vector3& position);
    static std::int32_t TouchCount();
    // Throws std::out_of_range for an index outside [0, TouchCount()).
    static Touch GetTouch(std::int32_t index);
    static void SetTouches(std::vector<Touch> touches);

    // The position pointer events use: the first touch when there is one, else the mouse.
    static Vector2 PointerPosition();

    static void ResetForTests();
};

} // namespace Engine
