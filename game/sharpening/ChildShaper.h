#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/MathTypes.h"

#include <cstdint>

namespace Tirvane::Shaper {

// Lays out the polish cells of a gem as its children. A designer tool: the program never calls MakeShape, the
// cells it lays are kept with the gem templates.
class ChildShaper : public Engine::Behaviour {
public:
    enum class Shape : std::int32_t { RECTANGLE = 0, SPHERE = 1 };

    ChildShaper() = default;
    ChildShaper(const ChildShaper&) = default;

    Shape _shape = Shape::RECTANGLE;
    // x columns, y rows.
    Engine::Vector2 _gridSize{0.0f, 0.0f};
    float _rectSize = 0.0f;
    // How far the grid's corners are cut away; none at 0.
    std::int32_t _cornerCount = 0;

    bool IsRect() const { return _shape == Shape::RECTANGLE; }
    bool IsSphere() const { return _shape == Shape::SPHERE; }

    // Throws ArgumentOutOfRangeError for a value outside Shape.
    void MakeShape();
    void MakeRectangleShape(std::int32_t x_size, std::int32_t y_size);
    void MakeSphereShape();

private:
    void TrimCorners(std::int32_t x_size, std::int32_t y_size);
};

} // namespace Tirvane::Shaper
