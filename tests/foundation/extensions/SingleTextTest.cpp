/*
 * Pins the text forms of single-precision numbers: a general form with at most seven significant
 * digits, and a whole-number form. Special values are written as words in both.
 */
#include "foundation/extensions/SingleText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using Vorbex::Tools::Extensions::SingleText;

TEST(SingleTextTest, SevenDigitsThenExponentForm) {
    // The exponent form starts where seven digits no longer reach the units, so 9999999 stays
    // plain and 10000000 becomes 1E+07. On the small side 0.0001 is still plain and 0.00001 is
    // not.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {15.0f, "15"},
        {-42.0f, "-42"},
        {0.1f, "0.1"},
        {2.5f, "2.5"},
        {85.33333f, "85.33333"},
        {9999999.0f, "9999999"},
        {10000000.0f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {2147483647.0f, "2.147484E+09"},
        {1e20f, "1E+20"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.5e-6f, "1.5E-06"},
        {9.9999999f, "10"},
    };
    for (const auto& c : cases) EXPECT_EQ(SingleText::ToString(c.value), c.text) << c.value;
}

TEST(SingleTextTest, NotANumberAndInfinities) {
    EXPECT_EQ(SingleText::ToString(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(SingleText::ToString(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(SingleText::ToString(-std::numeric_limits<float>::infinity()), "-Infinity");
}

} // namespace

namespace {

TEST(SingleTextTest, WholeTextRoundsHalfAwayFromZero) {
    // Halves are judged on the float itself. The value just below 1.5 would read 1.5 in seven
    // digits and round to 2, but must give 1. A small negative value keeps its sign as "-0", and
    // 16777216 keeps all eight digits.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},   {0.5f, "1"},     {12.5f, "13"},  {99.4f, "99"},        {99.5f, "100"},
        {1.49999994f, "1"}, {-2.5f, "-3"}, {-0.4f, "-0"}, {16777216.0f, "16777216"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(SingleText::ToWholeText(c.value), c.text) << c.value;
    EXPECT_EQ(SingleText::ToWholeText(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

} // namespace
