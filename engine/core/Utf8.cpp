/*
 * Converts between UTF-8 and UTF-16, turning malformed input into U+FFFD and carrying on. ToUtf16
 * calls Next until the index reaches the end, and Next moves at least one byte each time, so the
 * loop ends. FromUtf16 goes the other way through Append.
 */
#include "engine/core/Utf8.h"

namespace Engine::Utf8 {

char32_t Next(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    // Read without a bounds check, so i must be below text.size().
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int need = 0;
    // The range the first continuation byte must fall in rules out overlong forms, surrogates and values past
    // U+10FFFF without decoding them first.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
        cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        cp = lead & 0x0Fu;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        cp = lead & 0x07u;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        ++i;
        return kReplacement;
    }
    std::size_t at = i + 1;
    for (int k = 0; k < need; ++k, ++at) {
        if (at >= text.size() || byte(at) < low || byte(at) > high) {
            // i stops at the byte that did not fit, which the next call reads as a lead: E2 82 41
            // gives U+FFFD, then 'A'.
            i = at;
            return kReplacement;
        }
        // For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (byte(at) & 0x3Fu);
        low = 0x80;
        high = 0xBF;
    }
    i = at;
    return cp;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = Next(text, i);
        if (cp >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600, which gives 0xD83D and 0xDE00.
            units += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(cp);
        }
    }
    return units;
}

std::string FromUtf16(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            // ++i takes the low half here, and the loop's own step then passes it.
            Append(text, CombineSurrogates(unit, units[++i]));
        } else {
            Append(text, IsSurrogate(unit) ? kReplacement : unit);
        }
    }
    return text;
}

} // namespace Engine::Utf8
