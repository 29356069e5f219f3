#pragma once

#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/scene/MathTypes.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/texture/Texture2D.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace Tirvane::Digging {

// Paints into a working copy of its renderer's main texture where a ray meets a drawable object.
class DrawCollider : public Engine::Behaviour {
public:
    enum class BrushType : std::int32_t { Circle = 0, Square = 1 };

    DrawCollider() = default;
    DrawCollider(const DrawCollider&) = default;

    BrushType brushType = BrushType::Circle;
    // Radius of a circle, half the side of a square, in pixels.
    std::int32_t brushSize = 1;
    // Pixels of outline around the footprint; none at 0.
    std::int32_t outlineSize = 0;
    Engine::Color outlineColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool drawTexture = false;
    std::shared_ptr<Engine::Texture2D> drawingTexture;
    Engine::Color drawingColor{0.0f, 0.0f, 0.0f, 0.0f};
    std::string drawableTag = "Drawable";
    float lerpTimer = 0.1f;
    float lerpPixelDistance = 100.0f;
    // Extra dabs between two distant positions, at most kMaxLerpIterations.
    std::int32_t lerpIterations = 3;
    // Would rebuild a sprite and a 2D collider from the painting; there is no 2D physics to feed.
    bool draw2DCollider = false;

    static constexpr std::int32_t kMaxLerpIterations = 20;

    void Start() override;
    void DrawSpriteAndCollider(const Engine::Ray& ray);
    // Back to the texture as it was at the start.
    void Reset();

    const std::shared_ptr<Engine::Texture2D>& WorkingTexture() const { return working_; }

private:
    void Dab(const Engine::Vector2& pixel);
    void Fill(std::int32_t cx, std::int32_t cy, std::int32_t reach, bool outline);
    Engine::Color PaintAt(std::int32_t x, std::int32_t y) const;

    std::shared_ptr<Engine::Texture2D> working_;
    std::shared_ptr<Engine::Texture2D> original_;
    std::optional<Engine::Vector2> lastPixel_;
    double lastFillTime_ = -std::numeric_limits<double>::infinity();
};

} // namespace Tirvane::Digging
