/*
 * Pins the four price factor tables and the base price worked out from them. The factors are
 * compared bit for bit, because the price is floored and a tiny difference in a factor or in the
 * order of the sum can move it by one. The factors come from static functions, so no scene or
 * fixture is needed.
 */
#include "foundation/errors/ArgumentOutOfRangeError.h"
#include "game/crafting/RingGenerator.h"
#include "game/crafting/RockGenerator.h"
#include "tests/game/crafting/GoldenPrices.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

using Tirvane::RingGenerator;
using Tirvane::RockGenerator;
using RockMaterial = RockGenerator::RockMaterial;
using GemType = RockGenerator::GemType;

// Stricter than ==, which treats 0.0f and -0.0f as equal.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// The brackets fix the order of the sum, since float addition gives different results in a
// different order. For AMETHYST, ROUND, shape 0 and metal 3 the exact value is 100 × (1.8 + 0 +
// 0.9 + 1) = 370, but the float result falls just short and is floored to 369.
float Base(RockMaterial rock, GemType gem, std::int32_t shape, std::int32_t metal) {
    const float r = RockGenerator::GetRockMaterialPriceMultiplier(rock);
    const float g = RockGenerator::GetGemTypePriceMultiplier(gem);
    const float s = RingGenerator::GetShapePriceMultiplier(shape);
    const float m = RingGenerator::GetMaterialPriceMultiplier(metal);
    return std::floor((r * 100.0f) * (((g + s) + m) + 1.0f));
}

TEST(PriceFactorTest, TablesHoldTheSinglePrecisionFactors) {
    const float rocks[] = {1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 3.0f, 3.2f, 3.4f, 3.6f, 3.8f, 4.0f};
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Bits(RockGenerator::GetRockMaterialPriceMultiplier(static_cast<RockMaterial>(i))), Bits(rocks[i]));
    }
    const float gems[] = {0.0f, 0.3f, 0.6f, 0.9f, 1.2f, 1.5f, 1.8f};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Bits(RockGenerator::GetGemTypePriceMultiplier(static_cast<GemType>(i))), Bits(gems[i]));
    }
    // The second half repeats the first: necklace shapes 4 to 7 cost the same as ring shapes 0 to
    // 3.
    const float shapes[] = {0.0f, 0.3f, 0.6f, 0.9f, 0.0f, 0.3f, 0.6f, 0.9f};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Bits(RingGenerator::GetShapePriceMultiplier(i)), Bits(shapes[i]));
    }
    const float metals[] = {0.0f, 0.3f, 0.6f, 0.9f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Bits(RingGenerator::GetMaterialPriceMultiplier(i)), Bits(metals[i]));
    }
    // Numbers outside the shape and metal tables add nothing (positive zero).
    for (const std::int32_t outside : {-1, 8, 1000}) {
        EXPECT_EQ(Bits(RingGenerator::GetShapePriceMultiplier(outside)), 0u);
    }
    for (const std::int32_t outside : {-1, 4}) {
        EXPECT_EQ(Bits(RingGenerator::GetMaterialPriceMultiplier(outside)), 0u);
    }
}

// Shape and metal numbers outside their tables give a factor of zero, whereas a rock or gem out of
// range has to throw.
TEST(PriceFactorTest, RockAndGemFactorsRefuseValuesOutsideTheirEnumerations) {
    struct Case {
        const char* name;
        std::int32_t value;
        bool rock;
    };
    // 13 and 7 are the first values past the last rock and the last gem; -1 lies just below both.
    const Case cases[] = {{"rock_material", 13, true}, {"rock_material", -1, true},
                          {"gem_type", 7, false},      {"gem_type", -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value));
        try {
            if (c.rock) {
                RockGenerator::GetRockMaterialPriceMultiplier(static_cast<RockMaterial>(c.value));
            } else {
                RockGenerator::GetGemTypePriceMultiplier(static_cast<GemType>(c.value));
            }
            // Reached only when the call returned without throwing. It records a failure and lets
            // the remaining cases run.
            ADD_FAILURE() << "no error";
        } catch (const ArgumentOutOfRangeError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(std::string("'") + c.name + "'"), std::string::npos) << message;
            // The full stop is part of the search, so 13 would not be found in a message about
            // 130.
            EXPECT_NE(message.find("Actual value was " + std::to_string(c.value) + "."), std::string::npos) << message;
        }
    }
}

TEST(PriceFactorTest, GoldenBasePricesInSinglePrecision) {
    for (const auto& golden : GameTests::kGoldenPrices) {
        SCOPED_TRACE(std::to_string(static_cast<int>(golden.rock)) + " " + std::to_string(static_cast<int>(golden.gem)) +
                     " " + std::to_string(golden.shape) + " " + std::to_string(golden.metal));
        // Exact equality holds here because floor gives whole numbers, and float represents ones
        // of this size (up to 1840) without rounding.
        EXPECT_EQ(Base(golden.rock, golden.gem, golden.shape, golden.metal), static_cast<float>(golden.base));
    }
}

// Goes through all 13 × 7 × 4 × 4 = 1456 combinations, pairing shape 0 with 4, 1 with 5 and so on.
// There is no trace scope, so the streamed numbers are what identify a failing one.
TEST(PriceFactorTest, EachNecklaceShapePricesLikeItsRingShape) {
    for (int rock = 0; rock < 13; ++rock) {
        for (int gem = 0; gem < 7; ++gem) {
            for (int metal = 0; metal < 4; ++metal) {
                for (int shape = 0; shape < 4; ++shape) {
                    const auto r = static_cast<RockMaterial>(rock);
                    const auto g = static_cast<GemType>(gem);
                    EXPECT_EQ(Bits(Base(r, g, shape, metal)), Bits(Base(r, g, shape + 4, metal)))
                        << rock << " " << gem << " " << shape << " " << metal;
                }
            }
        }
    }
}

} // namespace
