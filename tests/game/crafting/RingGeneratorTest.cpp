/*
 * Pins where shape numbers divide rings from necklaces, with cases on both sides of the step from
 * 3 to 4 and below zero. One table checks both IsRing and GetJewelTypeByShapeIndex, so the two
 * cannot come to disagree on these shapes unnoticed.
 */
#include "game/crafting/RingGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using Tirvane::RingGenerator;

TEST(RingGeneratorTest, ShapesUpToThreeAreRingsAndEveryOtherNumberANecklace) {
    struct Case {
        std::int32_t shape;
        bool ring;
    };
    // Negative shapes compare unsigned: above 3, so necklaces.
    const Case cases[] = {{0, true},   {3, true},   {4, false}, {7, false},
                          {-1, false}, {std::numeric_limits<std::int32_t>::min(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        EXPECT_EQ(RingGenerator::IsRing(c.shape), c.ring);
        EXPECT_EQ(RingGenerator::GetJewelTypeByShapeIndex(c.shape),
                  c.ring ? RingGenerator::JewelType::RING : RingGenerator::JewelType::NECKLACE);
    }
}

} // namespace
