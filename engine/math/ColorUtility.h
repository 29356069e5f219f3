#pragma once

#include "engine/math/Color.h"

#include <string>
#include <string_view>

namespace Engine {

// HTML colour texts.
class ColorUtility {
public:
    // "#RGB", "#RRGGBB" (opaque), "#RRGGBBAA" (hex digits of either case) or a colour name the engine knows
    // (red, cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey, black, orange,
    // brown, maroon, green, olive, navy, teal, aqua, magenta; any case). On failure `color` is left as it was.
    static bool TryParseHtmlString(std::string_view text, Color& color);
    // "RRGGBB" and "RRGGBBAA" in upper-case hex, without "#".
    static std::string ToHtmlStringRGB(const Color& color);
    static std::string ToHtmlStringRGBA(const Color& color);
};

} // namespace Engine
