#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts are UTF-8 everywhere; these are the one encoder and decoder, and the bridge to the 16-bit units that
// some formats and hashes count in.
namespace Engine::Utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

inline constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
inline constexpr bool IsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
// A code point UTF-8 can hold: at most U+10FFFF and not a surrogate.
inline constexpr bool IsScalar(char32_t cp) { return cp <= 0x10FFFF && !IsSurrogate(cp); }
inline constexpr char32_t CombineSurrogates(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// Writes the UTF-8 form of cp into out (room for 4 bytes) and returns its length; a code point that is not a
// scalar is written as U+FFFD.
inline std::size_t Encode(char32_t cp, char* out) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (!IsScalar(cp)) cp = kReplacement;
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

inline void Append(std::string& out, char32_t cp) {
    char bytes[4];
    out.append(bytes, Encode(cp, bytes));
}

// Decodes the code point that starts at text[i] and moves i past it. A malformed sequence (a stray continuation
// byte, an overlong form, a surrogate, a value past U+10FFFF, a truncated sequence) gives U+FFFD and moves past
// its longest valid start, at least one byte, as UTF-16 converters do.
char32_t Next(std::string_view text, std::size_t& i);

// UTF-16 units of the text, malformed sequences as U+FFFD.
std::u16string ToUtf16(std::string_view text);
// A high and low surrogate in a row are one code point; a lone surrogate becomes U+FFFD.
std::string FromUtf16(std::u16string_view units);

} // namespace Engine::Utf8
