#pragma once

#include "engine/math/Color.h"
#include "engine/math/Color32.h"

#include <cstdint>
#include <vector>

namespace Engine::Detail {

// The pixels of a texture or render target, rows bottom to top: in bytes (8 bits per channel) or in floats.
// Coordinates must be inside; callers resolve wrapping first.
class PixelBuffer {
public:
    PixelBuffer() = default;
    // Transparent black.
    PixelBuffer(std::int32_t width, std::int32_t height, bool floats);

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    bool Floats() const { return floats_; }
    std::size_t Count() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_); }

    Color Get(std::int32_t x, std::int32_t y) const {
        const std::size_t i = Index(x, y);
        return floats_ ? colors_[i] : bytes_[i].ToColor();
    }
    Color32 Get32(std::int32_t x, std::int32_t y) const {
        const std::size_t i = Index(x, y);
        return floats_ ? Color32::FromColor(colors_[i]) : bytes_[i];
    }
    // Byte buffers clamp to [0, 1] and round to the nearest of 256 levels.
    void Set(std::int32_t x, std::int32_t y, const Color& color) {
        const std::size_t i = Index(x, y);
        if (floats_) colors_[i] = color;
        else bytes_[i] = Color32::FromColor(color);
    }
    void Set32(std::int32_t x, std::int32_t y, const Color32& color) {
        const std::size_t i = Index(x, y);
        if (floats_) colors_[i] = color.ToColor();
        else bytes_[i] = color;
    }

private:
    std::size_t Index(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    bool floats_ = false;
    std::vector<Color32> bytes_;
    std::vector<Color> colors_;
};

} // namespace Engine::Detail
