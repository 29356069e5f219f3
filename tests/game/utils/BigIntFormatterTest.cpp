/*
 * Checks number shortening: up to 100000 is written in full, above that the value is cut, not
 * rounded, to thousands or millions. 999999 gives "999k", and 100000000 still counts as thousands
 * because the limit itself belongs below.
 */
#include "game/utils/BigIntFormatter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using Tirvane::Utils::BigIntFormatter;

TEST(BigIntFormatterTest, SixDigitsThenThousandsGroups) {
    const struct {
        std::int32_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {100000, "100000"},
        {100001, "100k"},
        {999999, "999k"},
        {123456789, "123m"},
        {100000000, "100000k"},
        {100000001, "100000k"}, // the same single-precision number as 100000000
        {100000100, "100m"},
        {std::numeric_limits<std::int32_t>::max(), "2147m"},
    };
    for (const auto& c : cases) EXPECT_EQ(BigIntFormatter::Format(c.value), c.text) << c.value;
}

} // namespace
