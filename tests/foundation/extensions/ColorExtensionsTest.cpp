#include "foundation/extensions/ColorExtensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace FoundationTests {
namespace {

TEST(ColorExtensionsTest, HashOfUtf16Units) {
    struct Case {
        const char* text;
        std::int32_t expected;
    };
    for (const Case& c : {
             Case{"", 0},
             Case{"ab", 97 * 31 + 98},
             Case{"hello", 99162322},
             Case{"Hello World", -862545276},                        // wraps around
             Case{"polygenelubricants", INT32_MIN},                  // wraps to the lowest value
             Case{"\xC3\xA9", 0xE9},                                 // one unit for U+00E9
             Case{"\xF0\x9F\x98\x80", 0xD83D * 31 + 0xDE00},         // a surrogate pair for U+1F600
             Case{"\xFF", 0xFFFD},                                   // malformed: the replacement character
         }) {
        EXPECT_EQ(ColorExtensions::GetHashCode(c.text), c.expected) << c.text;
    }
}

TEST(ColorExtensionsTest, UniqueColourIsStableAndSkipsTheMovedHues) {
    // "Hello World" hashes to 3432422020 unsigned: hue 0.79917, moved by 5/36 to 0.93806 (red, no green, some blue).
    const Engine::Color color = ColorExtensions::GetUniqueColor("Hello World", 1.0f, 1.0f);
    EXPECT_NEAR(color.r, 1.0f, 1e-4f);
    EXPECT_NEAR(color.g, 0.0f, 1e-4f);
    EXPECT_NEAR(color.b, 0.3716f, 1e-3f);
    EXPECT_EQ(color.a, 1.0f);
    EXPECT_EQ(ColorExtensions::GetUniqueColor("Hello World", 1.0f, 1.0f), color);

    for (int i = 0; i < 500; ++i) {
        const Engine::Color c = ColorExtensions::GetUniqueColor("item " + std::to_string(i), 0.8f, 0.9f);
        float h = 0, s = 0, v = 0;
        Engine::Color::RGBToHSV(c, h, s, v);
        EXPECT_FALSE(h > 11.0f / 18.0f + 1e-4f && h < 0.75f - 1e-4f) << i << " hue " << h;
    }
}

TEST(ColorExtensionsTest, WithAlphaReplacesOnlyTheAlpha) {
    EXPECT_EQ(ColorExtensions::WithAlpha(Engine::Color(0.1f, 0.2f, 0.3f, 1.0f), 0.5f),
              Engine::Color(0.1f, 0.2f, 0.3f, 0.5f));
}

} // namespace
} // namespace FoundationTests
