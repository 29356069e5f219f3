/*
 * Builds colours and their text form, and derives a repeatable hue from the hash of a text.
 */
#include "foundation/extensions/ColorExtensions.h"

#include "engine/core/Utf8.h"

#include <charconv>

Engine::Color ColorExtensions::WithAlpha(const Engine::Color& c, float alpha) { return {c.r, c.g, c.b, alpha}; }

std::string ColorExtensions::ToText(const Engine::Color& c) {
    std::string text = "RGBA(";
    const float channels[] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) text += ", ";
        // Room for the longest float: a sign, 39 integer digits, the point and three decimals.
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, channels[i], std::chars_format::fixed, 3);
        text.append(buffer, result.ptr);
    }
    return text + ")";
}

std::int32_t ColorExtensions::GetHashCode(std::string_view text) {
    std::uint32_t hash = 0;
    // For "ab" this gives 97 * 31 + 98 = 3105.
    for (const char16_t unit : Engine::Utf8::ToUtf16(text)) hash = hash * 31u + unit;
    return static_cast<std::int32_t>(hash);
}

Engine::Color ColorExtensions::GetUniqueColor(std::string_view text, float saturation, float brightness) {
    constexpr float kTwoToMinus32 = 1.0f / 4294967296.0f;
    // Going through uint32 keeps a negative hash from giving a negative hue.
    float hue = static_cast<float>(static_cast<std::uint32_t>(GetHashCode(text))) * kTwoToMinus32;
    if (hue >= 0.6111111f) {
        // Hues from 11/18 up move on by 5/36 and wrap: 0.9 becomes 1.0389, then 0.0389.
        hue += 0.1388889f;
        if (hue > 1.0f) hue -= 1.0f;
    }
    return Engine::Color::HSVToRGB(hue, saturation, brightness);
}
