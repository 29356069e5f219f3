/*
 * Maps case through two lookup tables computed at compile time, one for each direction. Build
 * fills both with the identity and then overwrites the cased ranges. The string functions decode
 * UTF-8, look each code point up and encode the result, while the code point functions index the
 * tables directly.
 */
#include "backend/language/TextCase.h"

#include "engine/core/Utf8.h"

#include <array>
#include <cstdint>

namespace Vorbex::Services::DevTools::Language {
namespace {

// The mapped code points lie below this; beyond it everything maps to itself.
constexpr char32_t kLimit = 0x530;

struct CaseTables {
    // Each mapped value fits in 16 bits, which keeps the tables half the size that char32_t would
    // need.
    std::array<char16_t, kLimit> upper{};
    std::array<char16_t, kLimit> lower{};

    // Writes both directions. Characters that map one way only are assigned to a single table in
    // Build instead.
    constexpr void Pair(char32_t upperCase, char32_t lowerCase) {
        upper[lowerCase] = static_cast<char16_t>(upperCase);
        lower[upperCase] = static_cast<char16_t>(lowerCase);
    }
    // upperFirst..upperLast map to lowerFirst onwards.
    constexpr void Shift(char32_t upperFirst, char32_t upperLast, char32_t lowerFirst) {
        // The offset within the range is kept: Shift(0x410, 0x42F, 0x430) pairs 0x411 with 0x431.
        for (char32_t c = upperFirst; c <= upperLast; ++c) Pair(c, lowerFirst + (c - upperFirst));
    }
    // Alternating upper, lower from `first` (the upper case) to `last`.
    constexpr void Alternate(char32_t first, char32_t last) {
        // The test on c + 1 stops a range from pairing its last upper case with a code point
        // beyond it.
        for (char32_t c = first; c + 1 <= last; c += 2) Pair(c, c + 1);
    }
};

constexpr CaseTables Build() {
    CaseTables t;
    // The arrays start zeroed, so without this pass every character with no case would turn into a
    // null.
    for (char32_t c = 0; c < kLimit; ++c) {
        t.upper[c] = static_cast<char16_t>(c);
        t.lower[c] = static_cast<char16_t>(c);
    }
    // Basic Latin and Latin-1.
    t.Shift(U'A', U'Z', U'a');
    t.Shift(0xC0, 0xD6, 0xE0);
    // Two ranges are needed because 0xD7 and 0xF7, the multiplication and division signs, lie
    // between the letters and have no case.
    t.Shift(0xD8, 0xDE, 0xF8);
    // One way only: the capital 0x39C lowers to the Greek letter 0x3BC, not back to the micro
    // sign.
    t.upper[0xB5] = 0x39C; // micro sign
    t.Pair(0x178, 0xFF);
    // Latin Extended-A.
    t.Alternate(0x100, 0x12F);
    // The dotted and dotless i map one way, so plain "i" and "I" still pair with each other.
    t.lower[0x130] = U'i';
    t.upper[0x131] = U'I';
    t.Alternate(0x132, 0x137);
    // A new run starts here because 0x138 has no partner; from 0x139 the upper cases fall on odd
    // numbers.
    t.Alternate(0x139, 0x148);
    t.Alternate(0x14A, 0x177);
    t.Alternate(0x179, 0x17E);
    t.upper[0x17F] = U'S'; // long s
    // Greek and Coptic.
    t.upper[0x345] = 0x399; // combining iota subscript
    t.Alternate(0x370, 0x373);
    t.Pair(0x376, 0x377);
    t.Shift(0x3FD, 0x3FF, 0x37B);
    t.Pair(0x37F, 0x3F3);
    t.Pair(0x386, 0x3AC);
    t.Shift(0x388, 0x38A, 0x3AD);
    t.Pair(0x38C, 0x3CC);
    t.Shift(0x38E, 0x38F, 0x3CD);
    t.Shift(0x391, 0x3A1, 0x3B1);
    t.Shift(0x3A3, 0x3AB, 0x3C3);
    // The capital always lowers to 0x3C3 whatever its position, so "ΣΑΣ" becomes "σασ".
    t.upper[0x3C2] = 0x3A3; // final sigma
    t.Pair(0x3CF, 0x3D7);
    t.upper[0x3D0] = 0x392;
    t.upper[0x3D1] = 0x398;
    t.upper[0x3D5] = 0x3A6;
    t.upper[0x3D6] = 0x3A0;
    t.Alternate(0x3D8, 0x3EF);
    t.upper[0x3F0] = 0x39A;
    t.upper[0x3F1] = 0x3A1;
    t.Pair(0x3F9, 0x3F2);
    t.lower[0x3F4] = 0x3B8;
    t.upper[0x3F5] = 0x395;
    t.Pair(0x3F7, 0x3F8);
    t.Pair(0x3FA, 0x3FB);
    // Cyrillic and Cyrillic Supplement.
    t.Shift(0x400, 0x40F, 0x450);
    t.Shift(0x410, 0x42F, 0x430);
    t.Alternate(0x460, 0x481);
    t.Alternate(0x48A, 0x4BF);
    t.Pair(0x4C0, 0x4CF);
    // 0x4C0 pairs with 0x4CF above, outside the alternation, so this run begins one later.
    t.Alternate(0x4C1, 0x4CE);
    t.Alternate(0x4D0, 0x4FF);
    t.Alternate(0x500, 0x52F);
    return t;
}

constexpr CaseTables kTables = Build();

template <bool Upper>
std::string Map(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        // ASCII maps to ASCII in both tables, so the result always fits one byte and needs no
        // decoding.
        if (byte < 0x80) {
            out += static_cast<char>(Upper ? kTables.upper[byte] : kTables.lower[byte]);
            ++i;
            continue;
        }
        const std::size_t start = i;
        const char32_t c = Engine::Utf8::Next(text, i);
        // Only a well-formed sequence decodes below the limit; anything else, malformed bytes included, is copied.
        if (c < kLimit) {
            // Encoding again matters because the length can change: the two-byte dotless i becomes
            // the one-byte "I".
            Engine::Utf8::Append(out, Upper ? kTables.upper[c] : kTables.lower[c]);
        } else {
            out.append(text.substr(start, i - start));
        }
    }
    return out;
}

} // namespace

std::string TextCase::ToUpper(std::string_view text) { return Map<true>(text); }
std::string TextCase::ToLower(std::string_view text) { return Map<false>(text); }

char32_t TextCase::ToUpper(char32_t codePoint) { return codePoint < kLimit ? kTables.upper[codePoint] : codePoint; }
char32_t TextCase::ToLower(char32_t codePoint) { return codePoint < kLimit ? kTables.lower[codePoint] : codePoint; }

} // namespace Vorbex::Services::DevTools::Language
