/*
 * Checks a draw in which an entry's chance is its weight divided by the sum of weights. A dice
 * from 0 up to, but not including, the sum is laid against the entries in the order they were
 * added, and the entry whose stretch covers it is given. The tests pass their own generator or
 * seed the shared one, and also cover normalizing, pools with nothing to draw and a sum too large
 * for a double.
 */
#include "foundation/random/WeightedRandomizer.h"

#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace FoundationTests {
namespace {

using Vorbex::Tools::Extensions::WeightedRandomizer;

// Turns the outcome of a draw into text, so that both error cases can be compared in one line. An
// exception of another type is not caught and fails the test.
std::string ErrorOf(const WeightedRandomizer<std::string>& randomizer) {
    try {
        randomizer.RandomElement();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no error";
}

TEST(WeightedRandomizerTest, TheDiceFallsInTheEntryWhoseWeightCoversIt) {
    WeightedRandomizer<std::string> randomizer;
    randomizer.Add(0.1, "first");
    randomizer.Add(0.2, "second");
    Engine::RandomGenerator generator(7);
    int firsts = 0;
    for (int i = 0; i < 2000; ++i) {
        // Drawing from a copy leaves the real generator where it was, so RandomElement below meets
        // the number that gave this dice.
        Engine::RandomGenerator probe = generator; // the same next draw
        const double dice = randomizer.RandomDice(&probe);
        ASSERT_GE(dice, 0.0);
        ASSERT_LT(dice, randomizer.GetWeightsSum());
        const std::string item = randomizer.RandomElement(&generator);
        // With weights 0.1 and 0.2, dice below 0.1 belong to the first entry and those up to 0.3
        // to the second.
        EXPECT_EQ(item, dice < 0.1 ? "first" : "second") << dice;
        firsts += item == "first";
    }
    // About 2000 * 0.1 / 0.3 = 667 firsts are expected; the bounds leave wide room for chance.
    EXPECT_GT(firsts, 500);
    EXPECT_LT(firsts, 850);
}

// The zero weights stand at the front and between drawable entries, where they add nothing to the
// running sum.
TEST(WeightedRandomizerTest, AZeroWeightIsNeverDrawn) {
    WeightedRandomizer<int> randomizer(0.0, 1);
    randomizer.AddRange(std::vector<WeightedRandomizer<int>::Entry>{{1.0, 2}, {0.0, 3}, {2.0, 4}});
    Engine::Random::InitState(3);
    for (int i = 0; i < 2000; ++i) {
        const int item = randomizer.RandomElement();
        EXPECT_TRUE(item == 2 || item == 4) << item;
    }
}

TEST(WeightedRandomizerTest, NormalizeDividesByTheSum) {
    WeightedRandomizer<char> randomizer;
    randomizer.Add(1.0, 'a');
    randomizer.Add(1.0, 'b');
    randomizer.Add(2.0, 'c');
    randomizer.Normalize();
    std::vector<double> weights;
    for (const auto& entry : randomizer) weights.push_back(entry.Weight);
    // The sum is 4, and 0.25 and 0.5 are exact in binary, so the weights can be compared without a
    // tolerance.
    EXPECT_EQ(weights, (std::vector<double>{0.25, 0.25, 0.5}));
    EXPECT_DOUBLE_EQ(randomizer.GetWeightsSum(), 1.0);
}

TEST(WeightedRandomizerTest, EmptyAndWeightlessPoolsRaiseTheirErrors) {
    EXPECT_EQ(ErrorOf(WeightedRandomizer<std::string>()), "Cannot call next on a empty pool !");

    WeightedRandomizer<std::string> weightless;
    weightless.Add(0.0, "a");
    weightless.Add(0.0, "b");
    EXPECT_EQ(ErrorOf(weightless), "This code is unreachable");
}

// The sum overflows to infinity, so the dice passes every entry although both weights are positive.
TEST(WeightedRandomizerTest, ADicePastEveryEntryGivesTheLastDrawableEntry) {
    constexpr double huge = std::numeric_limits<double>::max();
    WeightedRandomizer<std::string> randomizer;
    randomizer.Add(huge, "a");
    randomizer.Add(huge, "b");
    // Placed last so that taking simply the final entry would give "never"; the fallback has to
    // step back to one with a positive weight.
    randomizer.Add(0.0, "never");
    Engine::RandomGenerator generator(1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(randomizer.RandomElement(&generator), "b");
}

} // namespace
} // namespace FoundationTests
