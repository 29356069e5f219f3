/*
 * Keeps a texture's pixels on the CPU and offers reading, writing, PNG conversion and copying from
 * the active render target. Colours are reduced by Stored to the channels the format keeps before
 * they enter pixels_, so readers need no format checks. Allocate replaces the buffer for the
 * constructor, Reinitialize and LoadImage. Pixel access first checks readable_, which Apply can
 * clear and LoadImage sets anew, and block access then checks its bounds before touching a pixel.
 */
#include "engine/texture/Texture2D.h"

#include "engine/log/Log.h"
#include "engine/texture/PngCodec.h"
#include "engine/texture/RenderTexture.h"
#include "engine/texture/TextureError.h"
#include "engine/texture/detail/Sampling.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

namespace Engine {
namespace {

// The channels a format keeps; Stored gives the others fixed values.
enum class Channels { Rgba, Rgb, Rg, R, Alpha };

// Formats with one or two channels are listed by name, because HasAlpha alone can only tell RGBA
// from RGB.
Channels ChannelsOf(TextureFormat format) {
    switch (format) {
    case TextureFormat::Alpha8:
        return Channels::Alpha;
    case TextureFormat::R8:
    case TextureFormat::R16:
    case TextureFormat::RHalf:
    case TextureFormat::RFloat:
    case TextureFormat::BC4:
    case TextureFormat::EAC_R:
        return Channels::R;
    case TextureFormat::RG16:
    case TextureFormat::RGHalf:
    case TextureFormat::RGFloat:
    case TextureFormat::BC5:
    case TextureFormat::EAC_RG:
        return Channels::Rg;
    default:
        return TextureFormats::HasAlpha(format) ? Channels::Rgba : Channels::Rgb;
    }
}

// Counts the halvings of the longer side down to 1: 256 x 64 gives 9 levels and 100 x 30 gives 7
// (100, 50, 25, 12, 6, 3, 1). Just the number is recorded; no smaller levels are built.
std::int32_t MipCount(std::int32_t width, std::int32_t height, bool mipChain) {
    if (!mipChain) return 1;
    return static_cast<std::int32_t>(std::bit_width(static_cast<std::uint32_t>(std::max(width, height))));
}

std::string SizeText(std::int32_t width, std::int32_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

} // namespace

Texture2D::Texture2D(std::int32_t width, std::int32_t height, TextureFormat format, bool mipChain, bool linear)
    : linear_(linear) {
    if (!ValidSize(width, height)) throw TextureError("A texture cannot be " + SizeText(width, height) + ".");
    Allocate(width, height, format, mipChain);
}

// Discards the old pixels and expects a size that has passed ValidSize. It leaves readable_ and
// applyCount_ alone, so callers that want them changed do it themselves.
void Texture2D::Allocate(std::int32_t width, std::int32_t height, TextureFormat format, bool mipChain) {
    format_ = format;
    mipChain_ = mipChain;
    mipmapCount_ = MipCount(width, height, mipChain);
    pixels_ = Detail::PixelBuffer(width, height, TextureFormats::IsFloat(format));
    // Keeps new pixels in stored form too: an Alpha8 texture, for example, must hold 1 in its
    // colour channels. The fill is skipped when the format leaves the default colour unchanged.
    if (Stored(Color()) != Color()) Fill(Color());
}

void Texture2D::Fill(const Color& color) {
    const Color stored = Stored(color);
    for (std::int32_t y = 0; y < Height(); ++y)
        for (std::int32_t x = 0; x < Width(); ++x) pixels_.Set(x, y, stored);
}

// Gives the colour a pixel reads back as in this format. From (0.2, 0.4, 0.6, 0.5), Rg keeps (0.2,
// 0.4, 0, 1) and Alpha keeps (1, 1, 1, 0.5). A new write path must use it unless the format keeps
// all four channels.
Color Texture2D::Stored(const Color& c) const {
    switch (ChannelsOf(format_)) {
    case Channels::Rgba: return c;
    case Channels::Rgb: return {c.r, c.g, c.b, 1.0f};
    case Channels::Rg: return {c.r, c.g, 0.0f, 1.0f};
    case Channels::R: return {c.r, 0.0f, 0.0f, 1.0f};
    case Channels::Alpha: return {1.0f, 1.0f, 1.0f, c.a};
    }
    return c;
}

// Guards the caller-facing pixel functions; PixelData and Sample skip it and keep working after
// the release.
void Texture2D::RequireReadable() const {
    if (!readable_)
        throw TextureError("Texture '" + Name() + "' is not readable: its pixels were released to the device.");
}

void Texture2D::RequireBlock(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) const {
    // Adds in 64 bits, since x + w could overflow 32 bits near the integer limit. An empty block
    // passes, even one starting right at the far edge.
    const bool inside = x >= 0 && y >= 0 && w >= 0 && h >= 0 && static_cast<std::int64_t>(x) + w <= Width() &&
                        static_cast<std::int64_t>(y) + h <= Height();
    if (!inside)
        throw TextureError("The block (" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) +
                           ", " + std::to_string(h) + ") is not inside texture '" + Name() + "' of " +
                           SizeText(Width(), Height()) + ".");
}

Color Texture2D::GetPixel(std::int32_t x, std::int32_t y) const {
    RequireReadable();
    // Coordinates outside the texture are mapped by wrapMode, whereas the block functions refuse
    // them.
    return pixels_.Get(Detail::WrapCoordinate(x, Width(), wrapMode), Detail::WrapCoordinate(y, Height(), wrapMode));
}

// Filters bilinearly whatever filterMode says, unlike Sample, and needs a readable texture.
Color Texture2D::GetPixelBilinear(float u, float v) const {
    RequireReadable();
    return Detail::SampleBilinear(pixels_, u, v, wrapMode);
}

void Texture2D::SetPixel(std::int32_t x, std::int32_t y, const Color& color) {
    RequireReadable();
    pixels_.Set(Detail::WrapCoordinate(x, Width(), wrapMode), Detail::WrapCoordinate(y, Height(), wrapMode),
                Stored(color));
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, Width(), Height()); }

std::vector<Color> Texture2D::GetPixels(std::int32_t x, std::int32_t y, std::int32_t blockWidth,
                                        std::int32_t blockHeight) const {
    RequireReadable();
    RequireBlock(x, y, blockWidth, blockHeight);
    std::vector<Color> colors;
    colors.reserve(static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight));
    // Goes row by row from the lowest y, so pixel (i, j) of the block lands at index j *
    // blockWidth + i: in a block 3 wide, index 4 is (1, 1).
    for (std::int32_t j = 0; j < blockHeight; ++j)
        for (std::int32_t i = 0; i < blockWidth; ++i) colors.push_back(pixels_.Get(x + i, y + j));
    return colors;
}

void Texture2D::SetPixels(std::span<const Color> colors) { SetPixels(0, 0, Width(), Height(), colors); }

void Texture2D::SetPixels(std::int32_t x, std::int32_t y, std::int32_t blockWidth, std::int32_t blockHeight,
                          std::span<const Color> colors) {
    RequireReadable();
    RequireBlock(x, y, blockWidth, blockHeight);
    // RequireBlock has ruled out negative sizes, which these casts would turn into huge counts.
    const std::size_t expected = static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight);
    if (colors.size() != expected)
        throw TextureError("SetPixels needs " + std::to_string(expected) + " colours, not " +
                           std::to_string(colors.size()) + ".");
    // Takes colours in the same row order GetPixels returns, so the result of one can be passed to
    // the other.
    std::size_t k = 0;
    for (std::int32_t j = 0; j < blockHeight; ++j)
        for (std::int32_t i = 0; i < blockWidth; ++i) pixels_.Set(x + i, y + j, Stored(colors[k++]));
}

std::vector<Color32> Texture2D::GetPixels32() const {
    RequireReadable();
    std::vector<Color32> colors;
    colors.reserve(pixels_.Count());
    for (std::int32_t y = 0; y < Height(); ++y)
        for (std::int32_t x = 0; x < Width(); ++x) colors.push_back(pixels_.Get32(x, y));
    return colors;
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
    RequireReadable();
    if (colors.size() != pixels_.Count())
        throw TextureError("SetPixels32 needs " + std::to_string(pixels_.Count()) + " colours, not " +
                           std::to_string(colors.size()) + ".");
    // With all four channels kept, bytes go in through Set32 without the detour over Color; other
    // formats need Stored to reset the channels they lack.
    const bool allChannels = ChannelsOf(format_) == Channels::Rgba;
    std::size_t k = 0;
    for (std::int32_t y = 0; y < Height(); ++y) {
        for (std::int32_t x = 0; x < Width(); ++x, ++k) {
            if (allChannels) pixels_.Set32(x, y, colors[k]);
            else pixels_.Set(x, y, Stored(colors[k].ToColor()));
        }
    }
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    (void)updateMipmaps; // the device keeps no mip levels of its own here
    // Writes reach pixels_ at once, so there is nothing to upload; the call is just counted.
    ++applyCount_;
    // Clears the flag but keeps the pixels. Passing false does not make a released texture
    // readable again, nor does Reinitialize.
    if (makeNoLongerReadable) readable_ = false;
}

bool Texture2D::Reinitialize(std::int32_t width, std::int32_t height) {
    return Reinitialize(width, height, format_, mipChain_);
}

bool Texture2D::Reinitialize(std::int32_t width, std::int32_t height, TextureFormat format, bool hasMipMap) {
    // Reports a bad size by returning false, with the old content intact, where the constructor
    // throws.
    if (!ValidSize(width, height)) return false;
    Allocate(width, height, format, hasMipMap);
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    if (!readable_) {
        Log::Error("EncodeToPNG: texture '" + Name() + "' is not readable.");
        return {};
    }
    std::vector<Color32> pixels;
    pixels.reserve(pixels_.Count());
    // Lowest row first, the order PngCodec::Encode expects.
    for (std::int32_t y = 0; y < Height(); ++y)
        for (std::int32_t x = 0; x < Width(); ++x) pixels.push_back(pixels_.Get32(x, y));
    std::string error;
    // Alpha is left out for Rgb formats alone. R and Rg textures are written with their stored
    // alpha of 1, and Alpha8 as white with its alpha.
    auto png = PngCodec::Encode(Width(), Height(), pixels, ChannelsOf(format_) != Channels::Rgb, &error);
    // A valid PNG has at least its signature, so an empty result can only mean failure.
    if (png.empty()) Log::Error("EncodeToPNG: texture '" + Name() + "': " + error);
    return png;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> data, bool markNonReadable) {
    std::string error;
    auto image = PngCodec::Decode(data, &error);
    // Decoding finishes before the texture is touched, so a bad file leaves size, format and
    // pixels as they were.
    if (!image) {
        Log::Error("LoadImage: texture '" + Name() + "': " + error);
        return false;
    }
    // Size and format come from the image, not from the earlier texture; just the mip chain
    // setting is carried over.
    Allocate(image->width, image->height, TextureFormat::RGBA32, mipChain_);
    std::size_t k = 0;
    for (std::int32_t y = 0; y < Height(); ++y)
        for (std::int32_t x = 0; x < Width(); ++x) pixels_.Set32(x, y, image->pixels[k++]);
    // Set both ways, so loading also works on a released texture and can make it readable again.
    readable_ = !markNonReadable;
    ++applyCount_;
    return true;
}

void Texture2D::ReadPixels(const Rect& source, std::int32_t destX, std::int32_t destY, bool recalculateMipMaps) {
    (void)recalculateMipMaps;
    RequireReadable();
    const auto& active = RenderTexture::Active();
    if (!active) throw TextureError("ReadPixels: no render target is active.");
    // Drops the fraction, so 10.9 becomes 10 and -0.5 becomes 0. NaN and infinities become -1,
    // which the bounds check below refuses; the clamp keeps the cast defined and the sums small.
    const auto truncate = [](float value) {
        return std::isfinite(value) ? static_cast<std::int64_t>(std::clamp(value, -1.0e9f, 1.0e9f)) : -1;
    };
    const std::int64_t sx = truncate(source.x);
    const std::int64_t sy = truncate(source.y);
    const std::int64_t sw = truncate(source.width);
    const std::int64_t sh = truncate(source.height);
    const auto& from = active->PixelData();
    if (sx < 0 || sy < 0 || sw < 0 || sh < 0 || sx + sw > from.Width() || sy + sh > from.Height())
        throw TextureError("ReadPixels: the rectangle is not inside the active render target of " +
                           SizeText(from.Width(), from.Height()) + ".");
    // The check above bounds both by the target's size, so narrowing loses nothing.
    const auto w = static_cast<std::int32_t>(sw);
    const auto h = static_cast<std::int32_t>(sh);
    // Checked before the loop, so a refused call changes no pixels.
    RequireBlock(destX, destY, w, h);
    // Copies without scaling or flipping, and Stored adapts each colour to this texture's format,
    // which may differ from the target's.
    for (std::int32_t j = 0; j < h; ++j)
        for (std::int32_t i = 0; i < w; ++i)
            pixels_.Set(destX + i, destY + j,
                        Stored(from.Get(static_cast<std::int32_t>(sx) + i, static_cast<std::int32_t>(sy) + j)));
}

} // namespace Engine
