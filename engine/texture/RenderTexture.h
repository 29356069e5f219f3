#pragma once

#include "engine/texture/Texture.h"

#include <cstdint>
#include <memory>

namespace Engine {

enum class RenderTextureFormat {
    ARGB32,
    Depth,
    ARGBHalf,
    RGB565,
    ARGB4444,
    Default,
    DefaultHDR,
    ARGBFloat,
    R8,
    RFloat,
    RHalf,
};

// Colour space handling of a render target: recorded, the CPU content is never converted.
enum class RenderTextureReadWrite { Default, Linear, sRGB };

// A render target on the CPU: what blits draw into and ReadPixels reads back. Byte formats keep 8 bits per
// channel, HDR and float formats floats. Starts transparent black, clamped wrap. Main-thread use.
class RenderTexture : public Texture {
public:
    // Throws TextureError for a size outside [1, MaxSize].
    RenderTexture(std::int32_t width, std::int32_t height, std::int32_t depth,
                  RenderTextureFormat format = RenderTextureFormat::Default,
                  RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default);

    std::int32_t Depth() const { return depth_; }
    RenderTextureFormat Format() const { return format_; }
    RenderTextureReadWrite ReadWrite() const { return readWrite_; }
    bool IsTemporary() const { return temporary_; }

    // A target to give back with ReleaseTemporary. TemporaryCount() counts those not yet given back.
    static std::shared_ptr<RenderTexture>
    GetTemporary(std::int32_t width, std::int32_t height, std::int32_t depthBuffer = 0,
                 RenderTextureFormat format = RenderTextureFormat::Default,
                 RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default);
    // A target that is not an outstanding temporary one is logged as a warning and ignored.
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    static std::int32_t TemporaryCount();

    // The target ReadPixels reads from; none at first.
    static const std::shared_ptr<RenderTexture>& Active();
    static void SetActive(std::shared_ptr<RenderTexture> texture);

    // What blits draw into.
    Detail::PixelBuffer& Target() { return pixels_; }

    static void ResetForTests();

private:
    std::int32_t depth_ = 0;
    RenderTextureFormat format_ = RenderTextureFormat::Default;
    RenderTextureReadWrite readWrite_ = RenderTextureReadWrite::Default;
    bool temporary_ = false;
};

} // namespace Engine
