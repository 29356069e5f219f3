/*
 * Answers questions about a pixel format from its enumerator alone: its printable name, and
 * whether it holds floats, carries alpha or is block-compressed. The functions are plain lookups
 * without shared state, so they can be called in any order. The three predicates are independent
 * of one another: BC6H is both float and compressed, DXT5 is compressed with alpha, RGBAHalf is
 * float with alpha. A new enumerator has to be considered in each switch, because the predicates
 * answer false for whatever they do not list.
 */
#include "engine/texture/TextureFormat.h"

namespace Engine {

// The views point at string literals, so they stay valid for the whole run and callers need not
// copy them.
std::string_view ToString(TextureFormat format) {
    // No default label here: a compiler that checks switches over enums can then report an
    // enumerator without a name.
    switch (format) {
    case TextureFormat::Alpha8: return "Alpha8";
    case TextureFormat::ARGB4444: return "ARGB4444";
    case TextureFormat::RGB24: return "RGB24";
    case TextureFormat::RGBA32: return "RGBA32";
    case TextureFormat::ARGB32: return "ARGB32";
    case TextureFormat::RGB565: return "RGB565";
    case TextureFormat::R16: return "R16";
    case TextureFormat::DXT1: return "DXT1";
    case TextureFormat::DXT5: return "DXT5";
    case TextureFormat::RGBA4444: return "RGBA4444";
    case TextureFormat::BGRA32: return "BGRA32";
    case TextureFormat::RHalf: return "RHalf";
    case TextureFormat::RGHalf: return "RGHalf";
    case TextureFormat::RGBAHalf: return "RGBAHalf";
    case TextureFormat::RFloat: return "RFloat";
    case TextureFormat::RGFloat: return "RGFloat";
    case TextureFormat::RGBAFloat: return "RGBAFloat";
    case TextureFormat::BC4: return "BC4";
    case TextureFormat::BC5: return "BC5";
    case TextureFormat::BC6H: return "BC6H";
    case TextureFormat::BC7: return "BC7";
    case TextureFormat::DXT1Crunched: return "DXT1Crunched";
    case TextureFormat::DXT5Crunched: return "DXT5Crunched";
    case TextureFormat::PVRTC_RGB2: return "PVRTC_RGB2";
    case TextureFormat::PVRTC_RGBA2: return "PVRTC_RGBA2";
    case TextureFormat::PVRTC_RGB4: return "PVRTC_RGB4";
    case TextureFormat::PVRTC_RGBA4: return "PVRTC_RGBA4";
    case TextureFormat::ETC_RGB4: return "ETC_RGB4";
    case TextureFormat::EAC_R: return "EAC_R";
    case TextureFormat::EAC_RG: return "EAC_RG";
    case TextureFormat::ETC2_RGB: return "ETC2_RGB";
    case TextureFormat::ETC2_RGBA1: return "ETC2_RGBA1";
    case TextureFormat::ETC2_RGBA8: return "ETC2_RGBA8";
    case TextureFormat::ASTC_4x4: return "ASTC_4x4";
    case TextureFormat::ASTC_6x6: return "ASTC_6x6";
    case TextureFormat::ASTC_8x8: return "ASTC_8x8";
    case TextureFormat::RG16: return "RG16";
    case TextureFormat::R8: return "R8";
    }
    // Reached only by a value that matches no case, such as an integer cast to the enum.
    return "Unknown";
}

namespace TextureFormats {

// R16 is not listed: despite its width it counts as a byte format, so its values are clamped. BC6H
// is the one block-compressed format that counts as float.
bool IsFloat(TextureFormat format) {
    switch (format) {
    case TextureFormat::RHalf:
    case TextureFormat::RGHalf:
    case TextureFormat::RGBAHalf:
    case TextureFormat::RFloat:
    case TextureFormat::RGFloat:
    case TextureFormat::RGBAFloat:
    case TextureFormat::BC6H:
        return true;
    default:
        return false;
    }
}

// Goes by the format as a whole, not by its pixels: an RGBA32 texture that is opaque everywhere
// still answers true. DXT1 answers false while ETC2_RGBA1 answers true, and Alpha8 is true
// although it has no colour channels.
bool HasAlpha(TextureFormat format) {
    switch (format) {
    case TextureFormat::Alpha8:
    case TextureFormat::ARGB4444:
    case TextureFormat::RGBA32:
    case TextureFormat::ARGB32:
    case TextureFormat::DXT5:
    case TextureFormat::RGBA4444:
    case TextureFormat::BGRA32:
    case TextureFormat::RGBAHalf:
    case TextureFormat::RGBAFloat:
    case TextureFormat::BC7:
    case TextureFormat::DXT5Crunched:
    case TextureFormat::PVRTC_RGBA2:
    case TextureFormat::PVRTC_RGBA4:
    case TextureFormat::ETC2_RGBA1:
    case TextureFormat::ETC2_RGBA8:
    case TextureFormat::ASTC_4x4:
    case TextureFormat::ASTC_6x6:
    case TextureFormat::ASTC_8x8:
        return true;
    default:
        return false;
    }
}

// Describes the device's layout only. The CPU side stores these formats uncompressed too, so true
// does not mean that single pixels are out of reach.
bool IsCompressed(TextureFormat format) {
    switch (format) {
    case TextureFormat::DXT1:
    case TextureFormat::DXT5:
    case TextureFormat::BC4:
    case TextureFormat::BC5:
    case TextureFormat::BC6H:
    case TextureFormat::BC7:
    case TextureFormat::DXT1Crunched:
    case TextureFormat::DXT5Crunched:
    case TextureFormat::PVRTC_RGB2:
    case TextureFormat::PVRTC_RGBA2:
    case TextureFormat::PVRTC_RGB4:
    case TextureFormat::PVRTC_RGBA4:
    case TextureFormat::ETC_RGB4:
    case TextureFormat::EAC_R:
    case TextureFormat::EAC_RG:
    case TextureFormat::ETC2_RGB:
    case TextureFormat::ETC2_RGBA1:
    case TextureFormat::ETC2_RGBA8:
    case TextureFormat::ASTC_4x4:
    case TextureFormat::ASTC_6x6:
    case TextureFormat::ASTC_8x8:
        return true;
    default:
        return false;
    }
}

} // namespace TextureFormats
} // namespace Engine
