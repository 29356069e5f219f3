/*
 * Allocates only the vector that the chosen storage kind uses; the other stays empty.
 */
#include "engine/texture/detail/PixelBuffer.h"

namespace Engine::Detail {

PixelBuffer::PixelBuffer(std::int32_t width, std::int32_t height, bool floats)
    : width_(width), height_(height), floats_(floats) {
    // Count() relies on width_ and height_, which the initialiser list has already set.
    if (floats_) colors_.assign(Count(), Color());
    else bytes_.assign(Count(), Color32());
}

} // namespace Engine::Detail
