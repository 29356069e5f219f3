#pragma once

#include "engine/math/Color.h"

#include <cstdint>
#include <string>
#include <string_view>

// Colour helpers, among them a stable colour per text (for tagging lines and items by name).
class ColorExtensions {
public:
    static Engine::Color WithAlpha(const Engine::Color& c, float alpha);

    // "RGBA(r, g, b, a)", each channel with three decimals, whatever the process locale.
    static std::string ToText(const Engine::Color& c);

    // h = h * 31 + unit over the text's UTF-16 code units, wrapping in 32 bits; 0 for an empty text. The text is
    // UTF-8; a malformed sequence counts as U+FFFD.
    static std::int32_t GetHashCode(std::string_view text);

    // The same colour for the same text on every run and device; hues in [11/18, 3/4) are never given.
    static Engine::Color GetUniqueColor(std::string_view text, float saturation, float brightness);
};
