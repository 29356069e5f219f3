/*
 * Reads pixel buffers at normalised coordinates and resizes one buffer into another. A coordinate
 * is made finite, scaled to pixels, floored and wrapped, in that order, because PixelBuffer does
 * not check its indices. Resample drives the two samplers from the centre of each destination
 * pixel.
 */
#include "engine/texture/detail/Sampling.h"

#include <algorithm>
#include <cmath>

namespace Engine::Detail {
namespace {

// The % operator keeps the sign of i, hence the second step: for -1 and 4 it gives -1, then 3. n
// must be positive.
std::int32_t Modulo(std::int64_t i, std::int64_t n) { return static_cast<std::int32_t>(((i % n) + n) % n); }

// Rounds down where a plain cast would round towards zero: -0.5 becomes -1, not 0. The limit also
// leaves room for the + 1 in SampleBilinear.
std::int32_t Floor(float x) {
    // Far outside any texture, the exact value no longer matters, but the cast must stay defined.
    const float f = std::floor(std::clamp(x, -1.0e9f, 1.0e9f));
    return static_cast<std::int32_t>(f);
}

// NaN would pass through the clamp in Floor and reach the cast, so it is replaced first.
float Finite(float x) { return std::isfinite(x) ? x : 0.0f; }

} // namespace

std::int32_t WrapCoordinate(std::int32_t i, std::int32_t size, TextureWrapMode wrap) {
    if (i >= 0 && i < size) return i;
    switch (wrap) {
    case TextureWrapMode::Repeat:
        return Modulo(i, size);
    case TextureWrapMode::Mirror: {
        // One period is the image plus its reflection. With size 4, -1 gives m = 7 and pixel 0,
        // and 5 gives m = 5 and pixel 2.
        const std::int32_t m = Modulo(i, 2 * static_cast<std::int64_t>(size));
        return m < size ? m : 2 * size - 1 - m;
    }
    case TextureWrapMode::MirrorOnce:
        // Reflects once below zero, then clamps: with size 4, -2 gives 1 and -6 gives 3. Adding 1
        // before negating keeps the lowest integer from overflowing.
        return std::clamp(i < 0 ? -(i + 1) : i, 0, size - 1);
    case TextureWrapMode::Clamp:
        break;
    }
    return std::clamp(i, 0, size - 1);
}

Color SamplePoint(const PixelBuffer& pixels, float u, float v, TextureWrapMode wrap) {
    // u = 1 lands on index Width(), just outside, so the wrap mode decides: Repeat reads the first
    // pixel, Clamp the last.
    const std::int32_t x = WrapCoordinate(Floor(Finite(u) * static_cast<float>(pixels.Width())), pixels.Width(), wrap);
    const std::int32_t y =
        WrapCoordinate(Floor(Finite(v) * static_cast<float>(pixels.Height())), pixels.Height(), wrap);
    return pixels.Get(x, y);
}

Color SampleBilinear(const PixelBuffer& pixels, float u, float v, TextureWrapMode wrap) {
    // The half-pixel shift puts pixel centres on whole numbers: at width 4, u = 0.5 gives 1.5, an
    // even blend of pixels 1 and 2.
    const float px = Finite(u) * static_cast<float>(pixels.Width()) - 0.5f;
    const float py = Finite(v) * static_cast<float>(pixels.Height()) - 0.5f;
    const std::int32_t x0 = Floor(px);
    const std::int32_t y0 = Floor(py);
    const float fx = px - static_cast<float>(x0);
    const float fy = py - static_cast<float>(y0);
    // Each neighbour wraps on its own, so at u = 0 Repeat blends the last column with the first.
    const std::int32_t xa = WrapCoordinate(x0, pixels.Width(), wrap);
    const std::int32_t xb = WrapCoordinate(x0 + 1, pixels.Width(), wrap);
    const std::int32_t ya = WrapCoordinate(y0, pixels.Height(), wrap);
    const std::int32_t yb = WrapCoordinate(y0 + 1, pixels.Height(), wrap);
    const Color bottom = Color::LerpUnclamped(pixels.Get(xa, ya), pixels.Get(xb, ya), fx);
    const Color top = Color::LerpUnclamped(pixels.Get(xa, yb), pixels.Get(xb, yb), fx);
    return Color::LerpUnclamped(bottom, top, fy);
}

void Resample(const PixelBuffer& source, FilterMode filter, TextureWrapMode wrap, PixelBuffer& destination) {
    const float w = static_cast<float>(destination.Width());
    const float h = static_cast<float>(destination.Height());
    const bool same = source.Width() == destination.Width() && source.Height() == destination.Height();
    // Screen-sized effect images are copied every frame: whole buffers of one kind copy at once.
    if (same && source.Floats() == destination.Floats()) {
        destination = source;
        return;
    }
    for (std::int32_t y = 0; y < destination.Height(); ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / h;
        for (std::int32_t x = 0; x < destination.Width(); ++x) {
            // Equal sizes get here only when one buffer holds bytes and the other floats.
            if (same) {
                // Keeps a copy exact, whatever rounding the sampling would add.
                destination.Set(x, y, source.Get(x, y));
                continue;
            }
            // Halving 4 pixels to 2, x = 0 gives u = 0.25, which bilinear reads as the mean of
            // pixels 0 and 1.
            const float u = (static_cast<float>(x) + 0.5f) / w;
            // Trilinear takes the bilinear path, as a buffer has no mip levels.
            destination.Set(x, y, filter == FilterMode::Point ? SamplePoint(source, u, v, wrap)
                                                              : SampleBilinear(source, u, v, wrap));
        }
    }
}

} // namespace Engine::Detail
