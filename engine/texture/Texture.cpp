/*
 * Samples the stored pixels at the nearest point for FilterMode::Point and bilinearly otherwise,
 * wrapping by wrapMode.
 */
#include "engine/texture/Texture.h"

#include "engine/texture/detail/Sampling.h"

namespace Engine {

Color Texture::Sample(float u, float v) const {
    return filterMode == FilterMode::Point ? Detail::SamplePoint(pixels_, u, v, wrapMode)
                                           : Detail::SampleBilinear(pixels_, u, v, wrapMode);
}

} // namespace Engine
