/*
 * Checks UTF-8 encoding, decoding and conversion to and from UTF-16, with U+FFFD taking the place
 * of whatever is not a valid scalar. The cases sit on the boundaries between encoded lengths and
 * on malformed input, where the number of replacements matters as much as their presence.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Engine;

TEST(Utf8Test, EncodesEachLengthAndReplacesWhatHasNoForm) {
    struct Case {
        char32_t cp;
        std::string bytes;
    };
    for (const Case& c : {
             // Built by count because a plain literal would end at the zero byte and give an empty
             // string.
             Case{0x00, std::string(1, '\0')},
             Case{0x7F, "\x7F"},
             Case{0x80, "\xC2\x80"},
             Case{0x7FF, "\xDF\xBF"},
             Case{0x800, "\xE0\xA0\x80"},
             Case{0xFFFF, "\xEF\xBF\xBF"},
             Case{0x10000, "\xF0\x90\x80\x80"},
             Case{0x10FFFF, "\xF4\x8F\xBF\xBF"},
             Case{0xD800, "\xEF\xBF\xBD"},   // a surrogate has no UTF-8 form
             Case{0x110000, "\xEF\xBF\xBD"}, // past the last code point
         }) {
        // The leading x shows that Append extends the text instead of replacing it.
        std::string out = "x";
        Utf8::Append(out, c.cp);
        EXPECT_EQ(out, "x" + c.bytes) << std::hex << static_cast<unsigned>(c.cp);
    }
}

// Each text decodes to these code points; malformed input gives one U+FFFD per maximal invalid start.
TEST(Utf8Test, DecodesAndReplacesMalformedSequences) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<char32_t> cps;
    };
    const char32_t R = Utf8::kReplacement;
    // Some literals are split before the letter a, because a hex escape would otherwise take it as
    // a further digit. E2 82 is a valid start and gives one replacement for two bytes, while C0
    // can start nothing, so C0 AF gives two.
    const Case cases[] = {
        {"ascii", "ab", {'a', 'b'}},
        {"two three four", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {0xE9, 0x20AC, 0x1F600}},
        {"stray continuation", "\x80" "a", {R, 'a'}},
        {"overlong two", "\xC0\xAF", {R, R}},
        {"overlong three", "\xE0\x80\xAF", {R, R, R}},
        {"encoded surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"bad lead", "\xFF" "a", {R, 'a'}},
        {"truncated keeps its valid start", "\xE2\x82" "a", {R, 'a'}},
        {"truncated at the end", "\xF0\x9F\x98", {R}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> cps;
        // Next moves i past what it consumed, so it must advance on malformed bytes too or this
        // loop would not end.
        for (std::size_t i = 0; i < c.text.size();) cps.push_back(Utf8::Next(c.text, i));
        EXPECT_EQ(cps, c.cps) << c.name;
    }
}

TEST(Utf8Test, ConvertsToAndFromUtf16Units) {
    // U+1F600 needs a pair: subtracting 0x10000 leaves 0xF600, whose upper bits 0x3D give 0xD83D
    // and lower ten bits 0x200 give 0xDE00.
    EXPECT_EQ(Utf8::ToUtf16("a\xC3\xA9\xF0\x9F\x98\x80"), (std::u16string{u'a', 0xE9, 0xD83D, 0xDE00}));
    EXPECT_EQ(Utf8::ToUtf16("\xFF"), std::u16string(1, 0xFFFD));

    EXPECT_EQ(Utf8::FromUtf16(std::u16string{u'a', 0xE9, 0xD83D, 0xDE00}), "a\xC3\xA9\xF0\x9F\x98\x80");
    // Lone surrogates, either half, and a pair in the wrong order.
    EXPECT_EQ(Utf8::FromUtf16(std::u16string{0xD83D, u'x'}), "\xEF\xBF\xBDx");
    EXPECT_EQ(Utf8::FromUtf16(std::u16string{0xDE00}), "\xEF\xBF\xBD");
    // Each half is replaced on its own, so two units give two replacements.
    EXPECT_EQ(Utf8::FromUtf16(std::u16string{0xDE00, 0xD83D}), "\xEF\xBF\xBD\xEF\xBF\xBD");

    // Every scalar survives the round trip through both forms.
    for (char32_t cp : {char32_t{0x41}, char32_t{0x7FF}, char32_t{0xFFFD}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
        std::string text;
        Utf8::Append(text, cp);
        EXPECT_EQ(Utf8::FromUtf16(Utf8::ToUtf16(text)), text);
    }
}

} // namespace
