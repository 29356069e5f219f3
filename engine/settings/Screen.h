#pragma once

#include <cstdint>

namespace Engine {

// The screen the game pretends to draw on (settings "screen-width", "screen-height", "screen-dpi").
class Screen {
public:
    static std::int32_t Width();
    static void SetWidth(std::int32_t pixels);
    static std::int32_t Height();
    static void SetHeight(std::int32_t pixels);
    static float Dpi();
    static void SetDpi(float dotsPerInch);

    static void ResetForTests();
};

} // namespace Engine
