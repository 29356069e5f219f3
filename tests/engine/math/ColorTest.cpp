/*
 * Checks how colours convert to and from HTML text, bytes and HSV, and how they interpolate.
 * Tables of cases run through one loop each, and round trips feed a result to the inverse
 * conversion. Bytes and constants are compared exactly, results of float arithmetic within a
 * tolerance.
 */
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/ColorUtility.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Engine {

// Sits in Engine beside Color so that argument-dependent lookup finds it when GoogleTest prints a
// failed comparison.
std::ostream& operator<<(std::ostream& out, const Color& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

namespace {

// Compares channel by channel but prints the whole colour on failure. The default tolerance covers
// float rounding; a value that went through bytes needs a wider one.
void ExpectNear(const Color& actual, const Color& expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << actual;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << actual;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << actual;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << actual;
}

TEST(ColorUtilityTest, ParsesHexFormsAndKnownNames) {
    struct Case {
        const char* text;
        Color32 expected;
    };
    // A short form doubles each digit, so #abc is AABBCC. Without alpha digits the alpha is 255;
    // with them, 80 hex gives 128.
    const Case cases[] = {
        {"#F00", {255, 0, 0, 255}},        {"#abc", {0xAA, 0xBB, 0xCC, 255}},
        {"#20bf6b", {0x20, 0xBF, 0x6B, 255}}, {"#B33939", {0xB3, 0x39, 0x39, 255}},
        {"#0000FF80", {0, 0, 255, 128}},   {"red", {255, 0, 0, 255}},
        {"grey", {128, 128, 128, 255}},    {"DarkBlue", {0, 0, 0xA0, 255}},
        {"lightblue", {0xAD, 0xD8, 0xE6, 255}}, {"orange", {255, 0xA5, 0, 255}},
        {"magenta", {255, 0, 255, 255}},   {"aqua", {0, 255, 255, 255}},
    };
    for (const auto& c : cases) {
        Color color;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, color)) << c.text;
        EXPECT_EQ(Color32::FromColor(color), c.expected) << c.text;
    }
}

TEST(ColorUtilityTest, RefusesOtherTextsAndKeepsTheColour) {
    // Covers digit counts other than 3, 6 and 8, digits that are not hex, a missing #, trailing
    // spaces and unknown names. "gray" is refused although "grey" is known.
    for (const char* text : {"", "#", "#12", "#1234", "#12345", "#1234567", "#GGGGGG", "F00", "red ", "gray",
                             "#FF0000 ", "rebeccapurple"}) {
        // Four distinct channels, so that a refused parse that still wrote to the colour would
        // show.
        Color color(0.1f, 0.2f, 0.3f, 0.4f);
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, color)) << text;
        EXPECT_EQ(color, Color(0.1f, 0.2f, 0.3f, 0.4f)) << text;
    }
}

TEST(ColorUtilityTest, WritesUpperCaseHexOfRoundedClampedBytes) {
    // 0.5 × 255 = 127.5 rounds up to 128, which is 80 hex.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1.0f, 0.5f, 0.0f)), "FF8000");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(0.0f, 0.0f, 1.0f, 0.25f)), "0000FF40");
    // 2 and −1 clamp to FF and 00; 0.2 × 255 = 51 is 33 hex.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(2.0f, -1.0f, 0.2f, 1.0f)), "FF0033FF");
    Color parsed;
    // The writer gives digits without the #, and the parser refuses bare digits.
    std::string html = "#";
    html += ColorUtility::ToHtmlStringRGBA(Color(0.2f, 0.4f, 0.6f, 0.8f));
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(html, parsed));
    // Rounding to the nearest byte moves a channel by at most half a step of 1/255.
    ExpectNear(parsed, Color(0.2f, 0.4f, 0.6f, 0.8f), 0.5f / 255);
}

TEST(ColorTest, HsvToRgbKnownValues) {
    struct Case {
        float h, s, v;
        Color rgb;
    };
    // Six sectors make up the hue circle. Hue 0.25 is 1.5 sectors, halfway from yellow to green:
    // the largest channel is 0.8, the smallest 0.8 × (1 − 0.5) = 0.4, and red lies midway at 0.6.
    // Hue 1 comes back to red.
    const Case cases[] = {
        {0.0f, 1.0f, 1.0f, {1, 0, 0}},          {1.0f / 6, 1.0f, 1.0f, {1, 1, 0}},
        {1.0f / 3, 1.0f, 1.0f, {0, 1, 0}},      {0.5f, 1.0f, 1.0f, {0, 1, 1}},
        {2.0f / 3, 1.0f, 1.0f, {0, 0, 1}},      {5.0f / 6, 1.0f, 1.0f, {1, 0, 1}},
        {1.0f, 1.0f, 1.0f, {1, 0, 0}},          {0.25f, 0.5f, 0.8f, {0.6f, 0.8f, 0.4f}},
        {0.7f, 0.0f, 0.5f, {0.5f, 0.5f, 0.5f}}, {0.3f, 1.0f, 0.0f, {0, 0, 0}},
    };
    for (const auto& c : cases) ExpectNear(Color::HSVToRGB(c.h, c.s, c.v), c.rgb);

    ExpectNear(Color::HSVToRGB(0.0f, 0.5f, 2.0f), {2.0f, 1.0f, 1.0f});
    // The last argument turns off values above 1, so the red of 2 from the line before is cut to
    // 1.
    ExpectNear(Color::HSVToRGB(0.0f, 0.5f, 2.0f, false), {1.0f, 1.0f, 1.0f});
}

TEST(ColorTest, RgbToHsvInvertsTheConversion) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Grey has no hue and black no saturation either; both must come out as 0 and not as 0/0.
    const Case cases[] = {
        {{1, 0, 0}, 0.0f, 1.0f, 1.0f},          {{0, 0, 1}, 2.0f / 3, 1.0f, 1.0f},
        {{1, 0, 1}, 5.0f / 6, 1.0f, 1.0f},      {{0.6f, 0.8f, 0.4f}, 0.25f, 0.5f, 0.8f},
        {{0.5f, 0.5f, 0.5f}, 0.0f, 0.0f, 0.5f}, {{0, 0, 0}, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // No expected value is −1, so an output left unwritten fails.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-6f) << c.rgb;
        EXPECT_NEAR(s, c.s, 1e-6f) << c.rgb;
        EXPECT_NEAR(v, c.v, 1e-6f) << c.rgb;
        ExpectNear(Color::HSVToRGB(h, s, v), c.rgb);
    }
}

TEST(ColorTest, LerpClampsAndConstantsAreOpaque) {
    ExpectNear(Color::Lerp(Color::Black(), Color::White(), 0.25f), {0.25f, 0.25f, 0.25f, 1.0f});
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 3.0f), Color::White());
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), -1.0f), Color::Black());
    // Alpha stays 1 even beyond the end, since both colours have alpha 1.
    ExpectNear(Color::LerpUnclamped(Color::Black(), Color::White(), 2.0f), {2.0f, 2.0f, 2.0f, 1.0f});
    EXPECT_EQ(Color::Grey(), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color::Clear().a, 0.0f);
    EXPECT_NE(Color::Red(), Color::Magenta());
    EXPECT_EQ(Color32::FromColor(Color::Grey()), Color32(128, 128, 128, 255));
}

} // namespace
} // namespace Engine
