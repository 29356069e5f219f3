#pragma once

#include "engine/math/Color.h"
#include "engine/texture/Asset.h"
#include "engine/texture/TextureModes.h"
#include "engine/texture/detail/PixelBuffer.h"

#include <cstdint>

namespace Engine {

// What textures and render targets share: a size, sampling modes and the content the device holds.
class Texture : public Asset {
public:
    // The largest width or height of a texture.
    static constexpr std::int32_t MaxSize = 16384;

    std::int32_t Width() const { return pixels_.Width(); }
    std::int32_t Height() const { return pixels_.Height(); }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    // The content as the device samples it, whatever the readable flag says (blits read it).
    const Detail::PixelBuffer& PixelData() const { return pixels_; }
    // The colour the device samples at (u, v) with this texture's filter and wrap modes; pixel i's centre is
    // at (i + 0.5) / size.
    Color Sample(float u, float v) const;

protected:
    Texture() = default;
    Texture(const Texture&) = default;
    Texture& operator=(const Texture&) = default;

    static bool ValidSize(std::int32_t width, std::int32_t height) {
        return width >= 1 && height >= 1 && width <= MaxSize && height <= MaxSize;
    }

    Detail::PixelBuffer pixels_;
};

} // namespace Engine
