#pragma once

#include "engine/scene/MathTypes.h"

namespace Engine {

// An axis-aligned rectangle: (x, y) is its lower-left corner (y grows upwards, as in texture space).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float xMin, float yMin, float w, float h) : x(xMin), y(yMin), width(w), height(h) {}
    Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    Vector2 Position() const { return {x, y}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    // Lower and left edges inside, upper and right edges outside.
    bool Contains(const Vector2& point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

} // namespace Engine
