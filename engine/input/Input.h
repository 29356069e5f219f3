#pragma once

#include "engine/input/KeyCode.h"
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

// The pointer state the game reads: the mouse and the touches, and the keys. A headless run has no devices, so
// tests and front ends set them or script them. Scripted presses, moves and releases queue up and take effect
// at the start of the next frame, one state per frame: a frame takes the queued events in order up to one that
// would change a button or key already changed in that frame, which waits for the next frame (a press and its
// release never fall into one frame). Main thread.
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

    // The pointer's buttons (0 the primary, 1 the second; others are never pressed): went down this frame, is
    // held, went up this frame.
    static bool GetMouseButtonDown(std::int32_t button);
    static bool GetMouseButton(std::int32_t button);
    static bool GetMouseButtonUp(std::int32_t button);
    // How far the pointer moved since the previous frame, in screen pixels.
    static Vector2 PointerMotion();
    // The scroll wheel's turn this frame, in notches (positive away from the user).
    static float ScrollDelta();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Scripted events (screen pixels), effective from the next frame.
    static void PressPointer(const Vector2& position);
    static void MovePointer(const Vector2& position);
    static void ReleasePointer();
    // The second button at the pointer's current position.
    static void PressSecondButton();
    static void ReleaseSecondButton();
    static void Scroll(float notches);
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);

    static void ResetForTests();
};

} // namespace Engine
