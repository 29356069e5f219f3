#include "engine/math/BlockMath.h"
#include "engine/math/MathFunctions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace Engine;

struct BlockFunction {
    std::string name;
    std::function<void(std::span<const float>, std::span<float>)> many;
    std::function<float(float)> one;
    float low;   // the range the polynomials cover
    float high;
    std::vector<float> hard; // edges, values outside the range, values the polynomial leaves to the library
};

void PrintTo(const BlockFunction& f, std::ostream* os) { *os << f.name; }

class BlockMathTest : public ::testing::TestWithParam<BlockFunction> {
protected:
    // Compares bit for bit, in blocks of odd sizes; returns the number of values that differ.
    static int Mismatches(const BlockFunction& f, const std::vector<float>& values) {
        int mismatches = 0;
        std::vector<float> results(values.size());
        f.many(values, results);
        for (std::size_t k = 0; k < values.size(); ++k) {
            const float expected = f.one(values[k]);
            if (std::bit_cast<std::uint32_t>(results[k]) != std::bit_cast<std::uint32_t>(expected)) {
                if (++mismatches <= 5) ADD_FAILURE() << f.name << "(" << std::hexfloat << values[k] << ") = " << results[k] << ", not " << expected;
            }
        }
        return mismatches;
    }
};

TEST_P(BlockMathTest, HardValuesGiveTheOneByOneBits) {
    const BlockFunction& f = GetParam();
    std::vector<float> values = f.hard;
    for (float edge : {0.0f, -0.0f, 0.5f, -0.5f, 1.0f, -1.0f, f.low, f.high, std::nextafter(f.high, 9.0f),
                       std::nextafter(f.low, -9.0f), 1e-40f, -1e-40f, 4.0f, -4.0f, 1e30f,
                       std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::quiet_NaN()}) {
        values.push_back(edge);
    }
    EXPECT_EQ(Mismatches(f, values), 0);
    // Results only for the values both lists hold; the rest of the longer one is untouched.
    std::vector<float> results(values.size() + 3, 7.0f);
    f.many(values, results);
    EXPECT_EQ(results.back(), 7.0f);
}

// Every float of the range when JEWEL_EXHAUSTIVE_MATH is set (a few minutes), every 4099th otherwise.
TEST_P(BlockMathTest, TheRangeGivesTheOneByOneBits) {
    const BlockFunction& f = GetParam();
    const bool exhaustive = std::getenv("JEWEL_EXHAUSTIVE_MATH") != nullptr;
    const int step = exhaustive ? 1 : 4099;
    // Floats in order as integers: the negative ones below zero.
    const auto key = [](float value) {
        const auto bits = std::bit_cast<std::int32_t>(value);
        return bits < 0 ? -static_cast<std::int64_t>(bits & 0x7fffffff) : static_cast<std::int64_t>(bits);
    };
    const auto fromKey = [](std::int64_t k) {
        return k < 0 ? std::bit_cast<float>(static_cast<std::uint32_t>(-k) | 0x80000000u)
                     : std::bit_cast<float>(static_cast<std::uint32_t>(k));
    };
    std::vector<float> block;
    int mismatches = 0;
    for (std::int64_t k = key(f.low); k <= key(f.high); k += step) {
        block.push_back(fromKey(k));
        if (block.size() == 4093) {
            mismatches += Mismatches(f, block);
            block.clear();
        }
    }
    mismatches += Mismatches(f, block);
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Math, BlockMathTest,
    ::testing::Values(
        BlockFunction{"Acos", [](auto v, auto r) { Math::Acos(v, r); }, [](float v) { return Math::Acos(v); }, -1.0f,
                      1.0f, {-0x1.ff7f34p-1f, -0x1.fe4e78p-1f, -0x1.fd6c56p-1f, 1.0000001f, -1.0000001f}},
        BlockFunction{"Sin", [](auto v, auto r) { Math::Sin(v, r); }, [](float v) { return Math::Sin(v); }, 0.0f, 3.2f,
                      {0x1.d12d9cp-12f, 0x1.d12d9ep-12f, 3.14159274f, 3.14159250f, 1.57079637f, -0.1f}}),
    [](const auto& info) { return info.param.name; });

} // namespace
