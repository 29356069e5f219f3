#pragma once

#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Platform::Painting {

class PaintCanvas;

// One stroke asked of a painter, as recorded for tests: the ray, and the canvas and texture coordinate it
// painted at (no canvas when it met none).
struct PaintStroke {
    Engine::Ray ray;
    float maxDistance = 0.0f;
    Engine::Ref<PaintCanvas> canvas;
    Engine::Vector2 textureCoord{0.0f, 0.0f};
};

// Our stand-in for the texture-painting package's pointer painter: it paints along a ray, with a dab of its brush
// where the ray first meets the mesh collider of an enabled, prepared canvas (other colliders in front, such as
// triggers, do not stop it).
class PointerPainter : public Engine::Behaviour {
public:
    PointerPainter() = default;
    PointerPainter(const PointerPainter& other)
        : Engine::Behaviour(other), brushSize(other.brushSize), brushColor(other.brushColor) {}

    // The brush's diameter in pixels of the canvas's texture, and its paint.
    float brushSize = 16.0f;
    Engine::Color brushColor = Engine::Color::White();

    // True when it painted.
    bool PaintAlong(const Engine::Ray& ray, float maxDistance);
    const std::vector<PaintStroke>& Strokes() const { return strokes_; }

private:
    std::vector<PaintStroke> strokes_;
};

} // namespace Platform::Painting
