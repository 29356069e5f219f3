/*
 * Paints brush strokes into a private copy of the renderer's main texture. Start makes the copy,
 * and until that succeeds drawing and resetting do nothing. Each ray that meets a tagged object
 * becomes a pixel position, which is stamped by Dab and Fill; when the pointer has jumped far,
 * extra stamps bridge the gap from the last pixel. A second copy stays unpainted so that Reset can
 * restore it.
 */
#include "game/digging/DrawCollider.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <cmath>

namespace Tirvane::Digging {
namespace {

std::shared_ptr<Engine::Texture2D> CopyOf(const Engine::Texture2D& source) {
    auto copy = std::make_shared<Engine::Texture2D>(source.Width(), source.Height(), source.Format(), false);
    copy->SetPixels(source.GetPixels());
    copy->Apply();
    return copy;
}

} // namespace

void DrawCollider::Start() {
    auto renderer = GetComponent<Engine::Renderer>();
    if (!renderer || !renderer->SharedMaterial()) return;
    const auto source = std::dynamic_pointer_cast<Engine::Texture2D>(renderer->SharedMaterial()->MainTexture());
    if (!source) return;
    // Two separate copies are taken, so strokes reach neither the source texture nor the one Reset
    // reads from.
    working_ = CopyOf(*source);
    original_ = CopyOf(*source);
    renderer->Material()->SetMainTexture(working_);
}

void DrawCollider::DrawSpriteAndCollider(const Engine::Ray& ray) {
    if (!working_) return;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(ray, hit) || !hit.collider || !hit.collider->GetGameObject()->CompareTag(drawableTag)) {
        // Forgetting the last pixel ends the stroke, so coming back onto the object elsewhere
        // draws no bridge across the gap.
        lastPixel_.reset();
        return;
    }
    // Texture coordinates scale to whole pixels: u = 0.5 on a width of 256 gives 128. A coordinate
    // of exactly 1 lands one past the last pixel, which Fill clips.
    const Engine::Vector2 pixel(std::floor(hit.textureCoord.x * static_cast<float>(working_->Width())),
                                std::floor(hit.textureCoord.y * static_cast<float>(working_->Height())));
    const double now = Engine::Time::GameTimeAsDouble();
    // lastFillTime_ starts at minus infinity, so the timer never holds back the first bridge;
    // later ones must be more than lerpTimer apart.
    if (lastPixel_ && now - lastFillTime_ > lerpTimer) {
        const Engine::Vector2 from = *lastPixel_;
        const float dx = pixel.x - from.x;
        const float dy = pixel.y - from.y;
        if (std::sqrt(dx * dx + dy * dy) > lerpPixelDistance) {
            const std::int32_t count = std::clamp(lerpIterations, 0, kMaxLerpIterations);
            for (std::int32_t i = 1; i <= count; ++i) {
                // Dividing by count + 1 leaves out both ends: with 3 steps from x = 0 to 200 the
                // stamps fall at 50, 100 and 150, and the end is drawn by the Dab below.
                const float t = static_cast<float>(i) / static_cast<float>(count + 1);
                Dab(Engine::Vector2(std::round(from.x + dx * t), std::round(from.y + dy * t)));
            }
            lastFillTime_ = now;
        }
    }
    Dab(pixel);
    lastPixel_ = pixel;
    working_->Apply();
}

void DrawCollider::Reset() {
    if (!working_ || !original_) return;
    working_->SetPixels(original_->GetPixels());
    working_->Apply();
    lastPixel_.reset();
}

void DrawCollider::Dab(const Engine::Vector2& pixel) {
    const auto cx = static_cast<std::int32_t>(pixel.x);
    const auto cy = static_cast<std::int32_t>(pixel.y);
    // The outline is a larger filled shape, so it has to go first; the brush then covers its
    // middle and leaves a rim outlineSize wide.
    if (outlineSize > 0) Fill(cx, cy, brushSize + outlineSize, true);
    Fill(cx, cy, brushSize, false);
}

void DrawCollider::Fill(std::int32_t cx, std::int32_t cy, std::int32_t reach, bool outline) {
    // Clipping to the texture keeps SetPixel in range; a footprint wholly outside gives an empty
    // loop.
    const std::int32_t x0 = std::max(cx - reach, 0);
    const std::int32_t x1 = std::min(cx + reach, working_->Width() - 1);
    const std::int32_t y0 = std::max(cy - reach, 0);
    const std::int32_t y1 = std::min(cy + reach, working_->Height() - 1);
    for (std::int32_t y = y0; y <= y1; ++y) {
        for (std::int32_t x = x0; x <= x1; ++x) {
            const std::int32_t dx = x - cx;
            const std::int32_t dy = y - cy;
            // Squared distances avoid a root: at reach 2 the offset (2, 0) gives 4 and is painted,
            // while (1, 2) gives 5 and is skipped.
            if (brushType == BrushType::Circle && dx * dx + dy * dy > reach * reach) continue;
            working_->SetPixel(x, y, outline ? outlineColor : PaintAt(x, y));
        }
    }
}

Engine::Color DrawCollider::PaintAt(std::int32_t x, std::int32_t y) const {
    if (!drawTexture || !drawingTexture) return drawingColor;
    // The remainder tiles the drawing texture across the target. Fill passes no negative
    // coordinates, so the result stays inside it.
    return drawingTexture->GetPixel(x % drawingTexture->Width(), y % drawingTexture->Height());
}

} // namespace Tirvane::Digging
