#pragma once

#include "engine/math/Color.h"
#include "engine/texture/TextureModes.h"
#include "engine/texture/detail/PixelBuffer.h"

#include <cstdint>

namespace Engine::Detail {

// A pixel coordinate outside [0, size) mapped inside by the wrap mode.
std::int32_t WrapCoordinate(std::int32_t i, std::int32_t size, TextureWrapMode wrap);

// Normalised coordinates: u, v in [0, 1] span the buffer; pixel i's centre is at (i + 0.5) / size.
Color SamplePoint(const PixelBuffer& pixels, float u, float v, TextureWrapMode wrap);
Color SampleBilinear(const PixelBuffer& pixels, float u, float v, TextureWrapMode wrap);

// `source` resampled to the size of `destination` (point or bilinear, from the filter mode).
void Resample(const PixelBuffer& source, FilterMode filter, TextureWrapMode wrap, PixelBuffer& destination);

} // namespace Engine::Detail
