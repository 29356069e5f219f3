/*
 * Gives an object a texture of its own to paint on and draws round dabs into it. Prepare has to
 * succeed first: it copies the material's main texture, or makes one of the configured size, and
 * puts the result on the material; until then Dab does nothing. Each dab drawn is also noted in
 * dabs_, which Prepare empties.
 */
#include "platform/painting/PaintCanvas.h"

#include "engine/log/Log.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace Platform::Painting {

bool PaintCanvas::Prepare() {
    const auto renderer = GetComponent<Engine::Renderer>();
    const auto material = renderer != nullptr ? renderer->Material() : nullptr;
    if (!material) {
        Engine::Log::Warning("Paint canvas '" + Name() + "' needs a renderer with a material");
        return false;
    }
    const auto main = material->MainTexture();
    // Without a main texture, a configured size of 0 or less becomes 1.
    const std::int32_t width = main ? main->Width() : std::max(1, textureWidth);
    const std::int32_t height = main ? main->Height() : std::max(1, textureHeight);
    auto texture = std::make_shared<Engine::Texture2D>(width, height, Engine::TextureFormat::RGBA32, false);
    texture->SetName(Name() + " paint");
    if (main) {
        // The device's copy: a main texture closed to the CPU still starts the canvas.
        const auto& pixels = main->PixelData();
        std::vector<Engine::Color> colors;
        colors.reserve(pixels.Count());
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width; ++x) colors.push_back(pixels.Get(x, y));
        texture->SetPixels(colors);
        texture->wrapMode = main->wrapMode;
        texture->filterMode = main->filterMode;
    }
    texture->Apply(false);
    material->SetMainTexture(texture);
    texture_ = std::move(texture);
    dabs_.clear();
    return true;
}

void PaintCanvas::Dab(const Engine::Vector2& textureCoord, float size, const Engine::Color& color) {
    if (!texture_) return;
    const float width = static_cast<float>(texture_->Width());
    const float height = static_cast<float>(texture_->Height());
    // Keeps the fraction, so coordinates outside 0 to 1 wrap: 1.25 gives 0.25 and -0.25 gives
    // 0.75.
    const float u = textureCoord.x - std::floor(textureCoord.x);
    const float v = textureCoord.y - std::floor(textureCoord.y);
    const Engine::Vector2 centre{u * width, v * height};
    const float radius = std::max(0.5f, size * 0.5f);
    const auto first = [](float at) { return static_cast<std::int32_t>(std::floor(at)); };
    // The box is cut at the texture's edges, so a dab near one does not continue on the opposite
    // side. With the centre at 25 and size 4, the radius is 2 and the columns run from 23 to 27.
    const std::int32_t x0 = std::max(0, first(centre.x - radius));
    const std::int32_t x1 = std::min(texture_->Width() - 1, first(centre.x + radius));
    const std::int32_t y0 = std::max(0, first(centre.y - radius));
    const std::int32_t y1 = std::min(texture_->Height() - 1, first(centre.y + radius));
    for (std::int32_t y = y0; y <= y1; ++y) {
        for (std::int32_t x = x0; x <= x1; ++x) {
            // Measured from the pixel's middle: in that example column 23 lies 1.5 from the centre
            // and can be painted, while column 27 lies 2.5 away and falls outside the circle.
            const float dx = static_cast<float>(x) + 0.5f - centre.x;
            const float dy = static_cast<float>(y) + 0.5f - centre.y;
            if (dx * dx + dy * dy <= radius * radius) texture_->SetPixel(x, y, color);
        }
    }
    texture_->Apply(false);
    dabs_.push_back({textureCoord, {std::floor(centre.x), std::floor(centre.y)}, size, color});
}

} // namespace Platform::Painting
