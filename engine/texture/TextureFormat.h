#pragma once

#include <string_view>

namespace Engine {

// Pixel formats of textures. On our CPU-side engine every format keeps its pixels uncompressed: byte formats
// in 8 bits per channel, half and float formats in floats; channels a format lacks read as the engine reads
// them (no alpha: 1; red-only: (r, 0, 0, 1); Alpha8: (1, 1, 1, a)).
enum class TextureFormat {
    Alpha8,
    ARGB4444,
    RGB24,
    RGBA32,
    ARGB32,
    RGB565,
    R16,
    DXT1,
    DXT5,
    RGBA4444,
    BGRA32,
    RHalf,
    RGHalf,
    RGBAHalf,
    RFloat,
    RGFloat,
    RGBAFloat,
    BC4,
    BC5,
    BC6H,
    BC7,
    DXT1Crunched,
    DXT5Crunched,
    PVRTC_RGB2,
    PVRTC_RGBA2,
    PVRTC_RGB4,
    PVRTC_RGBA4,
    ETC_RGB4,
    EAC_R,
    EAC_RG,
    ETC2_RGB,
    ETC2_RGBA1,
    ETC2_RGBA8,
    ASTC_4x4,
    ASTC_6x6,
    ASTC_8x8,
    RG16,
    R8,
};

// The format's name, as written above ("RGBA32", "PVRTC_RGBA4").
std::string_view ToString(TextureFormat format);

namespace TextureFormats {
// Half and float formats (kept in floats, not clamped).
bool IsFloat(TextureFormat format);
bool HasAlpha(TextureFormat format);
// Block-compressed on a device (DXT, BC, PVRTC, ETC, EAC, ASTC).
bool IsCompressed(TextureFormat format);
} // namespace TextureFormats

} // namespace Engine
