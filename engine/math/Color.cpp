/*
 * Blends colours and converts them between RGB and hue, saturation and value. Both conversions
 * split the hue circle into six sectors of 1/6 each, and each sector fixes which channel is
 * largest and which is smallest.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Color Color::Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, std::clamp(t, 0.0f, 1.0f));
}

Color Color::LerpUnclamped(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color result(v, v, v, 1.0f);
    if (s != 0.0f && v != 0.0f) {
        const float h6 = h * 6.0f;
        // The whole part picks the sector and f is the position inside it. With h = 0.25, s = 1, v
        // = 1: h6 = 1.5, sector 1, f = 0.5, p = 0, q = 0.5, giving (0.5, 1, 0).
        const float sector = std::floor(h6);
        const float f = h6 - sector;
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        switch (static_cast<int>(sector)) {
        case -1: result = {v, p, q}; break; // just below 0 wraps to the last sector
        case 0: result = {v, t, p}; break;
        case 1: result = {q, v, p}; break;
        case 2: result = {p, v, t}; break;
        case 3: result = {p, q, v}; break;
        case 4: result = {t, p, v}; break;
        case 5: result = {v, p, q}; break;
        case 6: result = {v, t, p}; break; // h = 1 is red again
        // A hue outside the listed sectors keeps the grey (v, v, v) set at the start.
        default: break;
        }
    } else if (v == 0.0f) {
        result = {0.0f, 0.0f, 0.0f, 1.0f};
    }
    if (!hdr) {
        result.r = std::clamp(result.r, 0.0f, 1.0f);
        result.g = std::clamp(result.g, 0.0f, 1.0f);
        result.b = std::clamp(result.b, 0.0f, 1.0f);
    }
    return result;
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    const float maxValue = std::max({rgb.r, rgb.g, rgb.b});
    const float minValue = std::min({rgb.r, rgb.g, rgb.b});
    const float delta = maxValue - minValue;
    v = maxValue;
    s = maxValue > 0.0f ? delta / maxValue : 0.0f;
    // Grey has no hue; returning here also avoids dividing by a zero delta below.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;
    if (maxValue == rgb.r)
        sector = (rgb.g - rgb.b) / delta;
    else if (maxValue == rgb.g)
        sector = 2.0f + (rgb.b - rgb.r) / delta;
    else
        sector = 4.0f + (rgb.r - rgb.g) / delta;
    h = sector / 6.0f;
    // Hues between magenta and red come out negative: (1, 0, 0.5) gives sector -0.5, h = -0.083,
    // wrapped to 0.917.
    if (h < 0.0f) h += 1.0f;
}

} // namespace Engine
