/*
 * Checks that a seed fixes the sequence of draws and that draws keep to their ranges, for a
 * separate RandomGenerator and for the shared Random. Ranges are tested with many draws from fixed
 * seeds, so each run sees the same values. Random has one shared state, which its test seeds and
 * compares draw for draw with a generator of the same seed.
 */
#include "engine/math/Random.h"
#include "engine/math/RandomGenerator.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Engine {
namespace {

TEST(RandomGeneratorTest, ASeedGivesTheSameSequenceEverywhere) {
    // Pinned: saved games and tests replay these draws, so the sequence must never change.
    RandomGenerator generator(42);
    std::array<std::uint32_t, 4> first{};
    for (auto& v : first) v = generator.NextUInt32();
    EXPECT_EQ(first, (std::array<std::uint32_t, 4>{1776835114u, 4165204688u, 17111135u, 2317295270u}));

    RandomGenerator again(42), other(43);
    EXPECT_EQ(again.NextUInt32(), first[0]);
    EXPECT_NE(other.NextUInt32(), first[0]);
    // Seeding again restarts the sequence, whatever was drawn before.
    generator.InitState(42);
    EXPECT_EQ(generator.NextUInt32(), first[0]);
}

TEST(RandomGeneratorTest, IntegerRangesExcludeTheMaximum) {
    RandomGenerator generator(7);
    std::array<int, 5> counts{};
    for (int i = 0; i < 50000; ++i) {
        const int v = generator.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        // Adding 2 maps the values −2 to 2 onto the indices 0 to 4.
        ++counts[static_cast<std::size_t>(v + 2)];
    }
    // 50000 draws over 5 values give 10000 each; the standard deviation is about 89, so 500 leaves
    // ample room.
    for (int c : counts) EXPECT_NEAR(c, 10000, 500); // roughly uniform, every value reached

    EXPECT_EQ(generator.Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        // The first bound stays the included one when the bounds are reversed.
        const int reversed = generator.Range(5, 2); // (2, 5]
        ASSERT_GT(reversed, 2);
        ASSERT_LE(reversed, 5);
        // The width here is 2^32 − 1, too large for a signed 32-bit integer, so the subtraction
        // must not be done in one.
        const int wide = generator.Range(std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max());
        ASSERT_LT(wide, std::numeric_limits<std::int32_t>::max());
        ASSERT_GE(generator.Next(3), 0);
        ASSERT_LT(generator.Next(3), 3);
        ASSERT_GE(generator.Next(), 0);
    }
    // Zero is accepted and gives 0, while a negative maximum or reversed bounds throw, unlike in
    // Range.
    EXPECT_EQ(generator.Next(0), 0);
    EXPECT_THROW(generator.Next(-1), std::invalid_argument);
    EXPECT_THROW(generator.Next(3, 2), std::invalid_argument);
}

TEST(RandomGeneratorTest, FloatDrawsStayInTheirIntervals) {
    RandomGenerator generator(11);
    double sum = 0;
    for (int i = 0; i < 100000; ++i) {
        const float value = generator.Value();
        ASSERT_GE(value, 0.0f);
        // Value may reach 1, whereas NextDouble below must stay under it.
        ASSERT_LE(value, 1.0f);
        sum += value;
        const float ranged = generator.Range(-1.5f, 2.5f);
        ASSERT_GE(ranged, -1.5f);
        ASSERT_LE(ranged, 2.5f);
        const float reversed = generator.Range(1.0f, 0.0f);
        ASSERT_GE(reversed, 0.0f);
        ASSERT_LE(reversed, 1.0f);
        const double half = generator.NextDouble();
        ASSERT_GE(half, 0.0);
        ASSERT_LT(half, 1.0);
    }
    EXPECT_NEAR(sum / 100000, 0.5, 0.01);
    EXPECT_EQ(generator.Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomGeneratorTest, HalfOpenDrawTimesASumStaysBelowIt) {
    // The largest draw, 1 - 2^-32, must not round up to the sum for weights of any size.
    const double largest = 4294967295.0 * 0x1p-32;
    for (double sum : {0.3, 1.0, 3.0, 1e-300, 1e300, 123456789.123})
        EXPECT_LT(largest * sum, sum) << sum;
}

TEST(RandomTest, SharedGeneratorIsSeedable) {
    Random::InitState(5);
    RandomGenerator reference(5);
    // Both sides must make the same calls in the same order; an extra draw on one would shift all
    // that follow.
    EXPECT_EQ(Random::Range(0, 1000), reference.Range(0, 1000));
    EXPECT_EQ(Random::Range(0.0f, 10.0f), reference.Range(0.0f, 10.0f));
    EXPECT_EQ(Random::Value(), reference.Value());
    EXPECT_EQ(Random::Value01HalfOpen(), reference.NextDouble());

    Random::ResetForTests();
    // Compares two resets with each other, so the default start must be repeatable but is not
    // pinned to a value.
    const int afterReset = Random::Range(0, 1 << 30);
    Random::ResetForTests();
    EXPECT_EQ(Random::Range(0, 1 << 30), afterReset);
}

} // namespace
} // namespace Engine
