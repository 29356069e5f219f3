/*
 * Stores a colour in four bytes and converts it to and from float channels, where byte 255 stands
 * for 1.0.
 */
#pragma once

#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

// An RGBA colour in bytes.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}

    // Each channel clamped to [0, 1], times 255, rounded to the nearest byte.
    static Color32 FromColor(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
    // The division is in float, so 255 gives exactly 1.
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    friend constexpr bool operator==(const Color32&, const Color32&) = default;

private:
    static std::uint8_t Byte(float x) {
        // Clamping comes first so that the rounded value fits a byte. Halves round up: 0.5 gives
        // 127.5, stored as 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255.0f));
    }
};

} // namespace Engine
