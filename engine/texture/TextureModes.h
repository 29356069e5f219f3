#pragma once

namespace Engine {

// How a texture is sampled between pixel centres.
enum class FilterMode { Point, Bilinear, Trilinear };

// How coordinates outside a texture map onto it.
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

} // namespace Engine
