/*
 * Rescales a texture in place: its pixels are read out, resampled between two temporary buffers,
 * and written back once the texture has its new size. Both public methods run the same steps and
 * differ only in the filter.
 */
#include "engine/texture/TextureScale.h"

#include "engine/texture/detail/PixelBuffer.h"
#include "engine/texture/detail/Sampling.h"

#include <vector>

namespace Engine {
namespace {

bool Scale(Texture2D& texture, std::int32_t width, std::int32_t height, FilterMode filter) {
    // Tested before readability, so a bad size returns false even for a texture that is not
    // readable.
    if (width < 1 || height < 1 || width > Texture::MaxSize || height > Texture::MaxSize) return false;
    // GetPixels checks readability before anything changes.
    const std::vector<Color> before = texture.GetPixels();
    // Float buffers for every format, so byte formats are rounded once, in SetPixels, and not in
    // between.
    Detail::PixelBuffer source(texture.Width(), texture.Height(), true);
    std::size_t k = 0;
    // Follows the order of GetPixels, row by row: in a texture 4 wide, pixel (1, 2) is before[9].
    for (std::int32_t y = 0; y < source.Height(); ++y)
        for (std::int32_t x = 0; x < source.Width(); ++x) source.Set(x, y, before[k++]);

    Detail::PixelBuffer scaled(width, height, true);
    Detail::Resample(source, filter, TextureWrapMode::Clamp, scaled);
    std::vector<Color> after;
    after.reserve(scaled.Count());
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) after.push_back(scaled.Get(x, y));

    // Has to stand between the read and the write: it wipes the content, and SetPixels accepts
    // only an array of the new size. The size was checked above, so the result is not needed.
    texture.Reinitialize(width, height);
    texture.SetPixels(after);
    return true;
}

} // namespace

bool TextureScale::Bilinear(Texture2D& texture, std::int32_t width, std::int32_t height) {
    return Scale(texture, width, height, FilterMode::Bilinear);
}

bool TextureScale::Point(Texture2D& texture, std::int32_t width, std::int32_t height) {
    return Scale(texture, width, height, FilterMode::Point);
}

} // namespace Engine
