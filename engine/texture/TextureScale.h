#pragma once

#include "engine/texture/Texture2D.h"

#include <cstdint>

namespace Engine {

// Rescaling a texture's own pixels on the CPU (Texture2D::Resize only reallocates). The texture keeps its format
// and mip flag; edges are clamped, whatever its wrap mode. Call Apply afterwards to send the result to the device.
class TextureScale {
public:
    // Bilinear between pixel centres. False, leaving the texture as it was, for a size outside
    // [1, Texture::MaxSize]; TextureError when the texture is not readable.
    static bool Bilinear(Texture2D& texture, std::int32_t width, std::int32_t height);
    // Nearest pixel.
    static bool Point(Texture2D& texture, std::int32_t width, std::int32_t height);
};

} // namespace Engine
