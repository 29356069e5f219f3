// Decodes arbitrary bytes as a PNG. A decoded image has as many pixels as its size says, and encoding it gives
// a PNG that decodes to the same pixels.
#include "engine/texture/PngCodec.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto image = Engine::PngCodec::Decode(std::span<const std::uint8_t>(data, size));
    if (!image) return 0;
    if (image->width <= 0 || image->height <= 0 ||
        image->pixels.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height))
        std::abort();
    const auto encoded = Engine::PngCodec::Encode(image->width, image->height, image->pixels, true);
    const auto again = Engine::PngCodec::Decode(encoded);
    if (!again || again->pixels.size() != image->pixels.size()) std::abort();
    for (std::size_t i = 0; i < image->pixels.size(); ++i) {
        const auto& a = image->pixels[i];
        const auto& b = again->pixels[i];
        if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) std::abort();
    }
    return 0;
}
