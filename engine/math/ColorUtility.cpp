/*
 * Turns HTML colour texts into colours and back, with Color32 as the step between text and floats.
 * Parsing takes one of two paths: a text without a leading '#' is looked up by name, any other is
 * read as hex digits. Formatting rounds to bytes first, so finer differences between colours are
 * lost.
 */
#include "engine/math/ColorUtility.h"

#include "engine/math/Color32.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace Engine {
namespace {

// Packed as 0xRRGGBB. Names must be in lower case here, because SameName lowers only the text it
// is given.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 22> kNamed{{
    {"red", 0xFF0000},    {"cyan", 0x00FFFF},  {"blue", 0x0000FF},   {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00}, {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF}, {"white", 0xFFFFFF}, {"silver", 0xC0C0C0}, {"grey", 0x808080},
    {"black", 0x000000},  {"orange", 0xFFA500}, {"brown", 0xA52A2A},  {"maroon", 0x800000},
    {"green", 0x008000},  {"olive", 0x808000}, {"navy", 0x000080},   {"teal", 0x008080},
    {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
}};

std::optional<std::uint8_t> HexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
    return std::nullopt;
}

// ASCII only, so the result does not depend on the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view text, std::string_view name) {
    if (text.size() != name.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (Lower(text[i]) != name[i]) return false;
    return true;
}

std::string Hex(const Color32& c, bool withAlpha) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t byte : {c.r, c.g, c.b, c.a}) {
        // Six digits mean that red, green and blue are written and alpha is next.
        if (text.size() == 6 && !withAlpha) break;
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

} // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        for (const auto& [name, rgb] : kNamed) {
            if (!SameName(text, name)) continue;
            // Each cast keeps the low eight bits: orange, 0xFFA500, gives 0xFF, 0xA5 and 0x00, or
            // 255, 165, 0.
            color = Color32(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                            static_cast<std::uint8_t>(rgb), 255)
                        .ToColor();
            return true;
        }
        return false;
    }
    const std::string_view digits = text.substr(1);
    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8) return false;
    std::array<std::uint8_t, 8> nibbles{};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        auto d = HexDigit(digits[i]);
        if (!d) return false;
        nibbles[i] = *d;
    }
    // Alpha stays 255 unless the eight-digit form overwrites it.
    std::array<std::uint8_t, 4> bytes{0, 0, 0, 255};
    if (digits.size() == 3) {
        // Times 17 doubles the digit: A is 10, and 170 is 0xAA, so "#FA0" reads as "#FFAA00".
        for (std::size_t i = 0; i < 3; ++i) bytes[i] = static_cast<std::uint8_t>(nibbles[i] * 17);
    } else {
        for (std::size_t i = 0; i < digits.size() / 2; ++i)
            bytes[i] = static_cast<std::uint8_t>(nibbles[2 * i] * 16 + nibbles[2 * i + 1]);
    }
    // Written only once every digit has been accepted, which keeps the caller's colour intact on
    // failure.
    color = Color32(bytes[0], bytes[1], bytes[2], bytes[3]).ToColor();
    return true;
}

std::string ColorUtility::ToHtmlStringRGB(const Color& color) { return Hex(Color32::FromColor(color), false); }
std::string ColorUtility::ToHtmlStringRGBA(const Color& color) { return Hex(Color32::FromColor(color), true); }

} // namespace Engine
