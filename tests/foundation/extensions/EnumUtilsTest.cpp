/*
 * Checks the enum helpers against an enum whose values are listed out of order and include a
 * negative one. The helpers take the values from a specialised table and sort them by number, and
 * looping then indexes that sorted list. Flag tests work on the bits alone.
 */
#include "foundation/extensions/EnumUtils.h"

#include "engine/math/Random.h"
#include "foundation/errors/ArgumentOutOfRangeError.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace FoundationTests {
enum class Stage { Negative = -2, Zero = 0, Three = 3, One = 1 };
enum class Bits : unsigned { None = 0, A = 1, B = 2, C = 4 };
} // namespace FoundationTests

// The specialisation has to come before the first use of the helpers with Stage, since a template
// can't be specialised after it has been instantiated.
template <>
struct Vorbex::Tools::Extensions::EnumValues<FoundationTests::Stage> {
    // Deliberately out of order.
    static constexpr std::array values{FoundationTests::Stage::Three, FoundationTests::Stage::Zero,
                                       FoundationTests::Stage::Negative, FoundationTests::Stage::One};
};

namespace FoundationTests {
namespace {

using Vorbex::Tools::Extensions::EnumUtils;

TEST(EnumUtilsTest, ValuesComeInAscendingOrder) {
    const std::vector<Stage> expected = {Stage::Negative, Stage::Zero, Stage::One, Stage::Three};
    EXPECT_EQ(EnumUtils::GetValues<Stage>(), expected);
    EXPECT_EQ(EnumUtils::GetEnumValues(Stage::One), expected);
    EXPECT_EQ(EnumUtils::GetValuesAsList<Stage>(), expected);
}

TEST(EnumUtilsTest, LoopAndRandomElements) {
    // Four values make 5 wrap to index 1, which is Zero in ascending order. In the order of the
    // table it would also be Zero, but index 3 would then be One, not Three.
    EXPECT_EQ(EnumUtils::LoopElement<Stage>(5), Stage::Zero);
    EXPECT_EQ(EnumUtils::LoopElement<Stage>(3), Stage::Three);
    EXPECT_THROW(EnumUtils::LoopElement<Stage>(-1), ArgumentOutOfRangeError);

    Engine::Random::InitState(2);
    std::vector<Stage> seen;
    // Forty seeded draws are enough for each of the four values to turn up at least once.
    for (int i = 0; i < 40; ++i) seen.push_back(EnumUtils::RandomElement<Stage>());
    for (Stage stage : EnumUtils::GetValues<Stage>()) EXPECT_NE(std::find(seen.begin(), seen.end(), stage), seen.end());
}

TEST(EnumUtilsTest, HasFlagNeedsEveryBitOfTheFlag) {
    const auto bits = [](unsigned value) { return static_cast<Bits>(value); };
    struct Case {
        unsigned me, flag;
        bool expected;
    };
    // All bits of the flag must be present: 5 has bit 4 but lacks bit 2, so it does not contain 6.
    // A flag of 0 asks for nothing and is contained in any value.
    for (const Case& c : {Case{5, 4, true}, Case{5, 6, false}, Case{0, 0, true}, Case{5, 0, true}, Case{0, 1, false},
                          Case{7, 7, true}}) {
        EXPECT_EQ(EnumUtils::HasFlag(bits(c.me), bits(c.flag)), c.expected) << c.me << " " << c.flag;
    }
}

} // namespace
} // namespace FoundationTests
