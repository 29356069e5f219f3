#pragma once

#include "engine/math/Color32.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// A decoded PNG: pixels in 8-bit RGBA, rows bottom to top (texture order).
struct PngImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    // The file carried transparency (an alpha channel or a transparent colour).
    bool hasAlpha = false;
    std::vector<Color32> pixels;
};

// PNG encoding and decoding (libpng). Decoding takes every colour type and depth and gives 8-bit RGBA; a
// truncated, damaged or oversized file gives no image and an error text, never a crash.
class PngCodec {
public:
    // The most a decoded image may take (width x height x 4 bytes of RGBA): 64 MiB, e.g. 4096 x 4096. A header
    // claiming more is refused before anything is allocated for the pixels, however small the file.
    static constexpr std::uint64_t kMaxDecodedBytes = 64ull * 1024 * 1024;

    // Pixels rows bottom to top, width × height of them. 8-bit RGBA, or RGB when withAlpha is false.
    // Empty (and `error` set) when the size does not match or libpng fails.
    static std::vector<std::uint8_t> Encode(std::int32_t width, std::int32_t height, std::span<const Color32> pixels,
                                            bool withAlpha, std::string* error = nullptr);
    static std::optional<PngImage> Decode(std::span<const std::uint8_t> data, std::string* error = nullptr);
};

} // namespace Engine
