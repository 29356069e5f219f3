#include "foundation/extensions/ColorExtensions.h"

#include <cstddef>

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

// Decodes one code point at `i` and moves past it; a malformed sequence gives U+FFFD and moves past its longest
// valid start (at least one byte), as UTF-16 converters do.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int need = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    std::uint32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        code = lead & 0x0Fu;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        code = lead & 0x07u;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F; // nothing above U+10FFFF
    } else {
        ++i;
        return kReplacement;
    }
    std::size_t at = i + 1;
    for (int k = 0; k < need; ++k, ++at) {
        if (at >= text.size() || byte(at) < low || byte(at) > high) {
            i = at;
            return kReplacement;
        }
        code = (code << 6) | (byte(at) & 0x3Fu);
        low = 0x80;
        high = 0xBF;
    }
    i = at;
    return code;
}

} // namespace

Engine::Color ColorExtensions::WithAlpha(const Engine::Color& c, float alpha) { return {c.r, c.g, c.b, alpha}; }

std::int32_t ColorExtensions::GetHashCode(std::string_view text) {
    std::uint32_t hash = 0;
    const auto add = [&hash](std::uint32_t unit) { hash = hash * 31u + unit; };
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t code = NextCodePoint(text, i);
        if (code >= 0x10000) {
            add(0xD800u + ((code - 0x10000u) >> 10));
            add(0xDC00u + ((code - 0x10000u) & 0x3FFu));
        } else {
            add(code);
        }
    }
    return static_cast<std::int32_t>(hash);
}

Engine::Color ColorExtensions::GetUniqueColor(std::string_view text, float saturation, float brightness) {
    constexpr float kTwoToMinus32 = 1.0f / 4294967296.0f;
    float hue = static_cast<float>(static_cast<std::uint32_t>(GetHashCode(text))) * kTwoToMinus32;
    if (hue >= 0.6111111f) {
        hue += 0.1388889f;
        if (hue > 1.0f) hue -= 1.0f;
    }
    return Engine::Color::HSVToRGB(hue, saturation, brightness);
}
