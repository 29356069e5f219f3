#pragma once

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/texture/Rect.h"
#include "engine/texture/Texture.h"
#include "engine/texture/TextureFormat.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// A texture whose pixels live on the CPU. Created with std::make_shared and shared. Pixel (0, 0) is the lower
// left one; pixel arrays run row by row from the bottom. Reading or writing pixels of a texture that is not
// readable throws TextureError; what the device holds (blits) stays available. Main-thread use.
class Texture2D : public Texture {
public:
    // Transparent black (channels the format lacks read as it reads them). Throws TextureError for a size
    // outside [1, MaxSize].
    Texture2D(std::int32_t width, std::int32_t height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = true, bool linear = false);

    TextureFormat Format() const { return format_; }
    bool IsReadable() const { return readable_; }
    // 1 without a mip chain, else one level per halving of the larger side down to 1.
    std::int32_t MipmapCount() const { return mipmapCount_; }
    bool IsLinear() const { return linear_; }

    // Coordinates outside the texture follow the wrap mode.
    Color GetPixel(std::int32_t x, std::int32_t y) const;
    // Bilinear between pixel centres (pixel i's centre is at (i + 0.5) / size), wrap mode outside.
    Color GetPixelBilinear(float u, float v) const;
    void SetPixel(std::int32_t x, std::int32_t y, const Color& color);

    std::vector<Color> GetPixels() const;
    // A block inside the texture, else TextureError.
    std::vector<Color> GetPixels(std::int32_t x, std::int32_t y, std::int32_t blockWidth,
                                 std::int32_t blockHeight) const;
    // Exactly Width() × Height() colours, else TextureError.
    void SetPixels(std::span<const Color> colors);
    void SetPixels(std::int32_t x, std::int32_t y, std::int32_t blockWidth, std::int32_t blockHeight,
                   std::span<const Color> colors);
    std::vector<Color32> GetPixels32() const;
    void SetPixels32(std::span<const Color32> colors);

    // Sends the pixels to the device; recorded (ApplyCount). With makeNoLongerReadable the CPU side is closed.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    std::int32_t ApplyCount() const { return applyCount_; }

    // New size (and format, mip chain): the content becomes transparent black. False, leaving the texture as it
    // was, for a size outside [1, MaxSize].
    bool Reinitialize(std::int32_t width, std::int32_t height);
    bool Reinitialize(std::int32_t width, std::int32_t height, TextureFormat format, bool hasMipMap);
    bool Resize(std::int32_t width, std::int32_t height) { return Reinitialize(width, height); }
    bool Resize(std::int32_t width, std::int32_t height, TextureFormat format, bool hasMipMap) {
        return Reinitialize(width, height, format, hasMipMap);
    }

    // PNG of the pixels: RGB for formats without alpha, RGBA otherwise (float formats clamped to bytes). Empty,
    // with the reason in the engine's log, when the texture is not readable.
    std::vector<std::uint8_t> EncodeToPNG() const;
    // Decodes a PNG into this texture, which takes the image's size and the RGBA32 format and is applied.
    // False, leaving the texture as it was (the reason in the engine's log), on data that does not decode.
    bool LoadImage(std::span<const std::uint8_t> data, bool markNonReadable = false);

    // Copies the `source` rectangle of the active render target (truncated to whole pixels) to (destX, destY).
    // TextureError when there is no active target, the rectangle is not inside it, the block does not fit here,
    // or this texture is not readable. Call Apply to send the result to the device.
    void ReadPixels(const Rect& source, std::int32_t destX, std::int32_t destY, bool recalculateMipMaps = true);

private:
    void RequireReadable() const;
    void RequireBlock(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) const;
    // The colour as this format stores it.
    Color Stored(const Color& color) const;
    void Allocate(std::int32_t width, std::int32_t height, TextureFormat format, bool mipChain);
    void Fill(const Color& color);

    TextureFormat format_ = TextureFormat::RGBA32;
    bool readable_ = true;
    bool mipChain_ = true;
    bool linear_ = false;
    std::int32_t mipmapCount_ = 1;
    std::int32_t applyCount_ = 0;
};

} // namespace Engine
