/*
 * Checks the cycles in which a shuffler deals its items: a cycle gives what is in the pool once,
 * in random order, and the pool is filled again only when a draw finds it empty. With two or more
 * items a refill leaves out the item drawn last, so nothing comes twice in a row. Seeded builds a
 * shuffler on a fixed seed and Draw takes a run of items from it. The loops over seeds check rules
 * that hold for whatever order comes up, not one known sequence.
 */
#include "foundation/random/Shuffler.h"

#include "foundation/errors/ArgumentError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace FoundationTests {
namespace {

using Vorbex::Tools::Extensions::Shuffler;

// The seed makes a failing order repeatable. The list is taken by value and moved on, so callers
// can pass a braced list.
template <class T>
Shuffler<T> Seeded(std::vector<T> items, int seed) {
    return Shuffler<T>(std::move(items), std::make_shared<Engine::RandomGenerator>(seed));
}

// Takes the shuffler by reference, so the draws use up the caller's pool and a later call goes on
// where this one stopped.
template <class T>
std::vector<T> Draw(Shuffler<T>& shuffler, int count) {
    std::vector<T> drawn;
    for (int i = 0; i < count; ++i) drawn.push_back(shuffler.GetNext());
    return drawn;
}

TEST(ShufflerTest, SingleItemIsGivenEveryTime) {
    auto shuffler = Seeded<std::string>({"A"}, 1);
    for (const auto& item : Draw(shuffler, 5)) EXPECT_EQ(item, "A");
}

// After the first cycle a refill holds one item only, the one not drawn last. A first cycle of B,
// A is therefore followed by B, A, B and so on.
TEST(ShufflerTest, TwoItemsAlternateAfterTheFirstCycle) {
    for (int seed = 0; seed < 20; ++seed) {
        auto shuffler = Seeded<std::string>({"A", "B"}, seed);
        const auto drawn = Draw(shuffler, 12);
        EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.begin() + 2), (std::set<std::string>{"A", "B"}));
        for (std::size_t i = 1; i < drawn.size(); ++i) EXPECT_NE(drawn[i], drawn[i - 1]) << "seed " << seed;
    }
}

TEST(ShufflerTest, NeverRepeatsWithinACycleOrAcrossARefill) {
    for (int seed = 0; seed < 20; ++seed) {
        auto shuffler = Seeded<std::string>({"A", "B", "C"}, seed);
        const auto first = Draw(shuffler, 3);
        EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 3u);
        // The third draw empties the pool without filling it; the refill waits for the next
        // GetNext.
        EXPECT_EQ(shuffler.PoolCount(), 0);
        std::string previous = first.back();
        for (int cycle = 0; cycle < 10; ++cycle) {
            // Every later cycle holds the two items other than the one that ended the previous cycle.
            const std::string a = shuffler.GetNext();
            // The refill holds 3 - 1 = 2 items and one has just been taken.
            EXPECT_EQ(shuffler.PoolCount(), 1);
            const std::string b = shuffler.GetNext();
            EXPECT_NE(a, previous);
            EXPECT_NE(b, previous);
            EXPECT_NE(a, b);
            previous = b;
        }
    }
}

// A default-valued item (0, "") must not be taken for the end of a previous cycle.
TEST(ShufflerTest, DefaultValuedItemsTakePartInTheFirstCycle) {
    for (int seed = 0; seed < 20; ++seed) {
        auto numbers = Seeded<int>({0, 1, 2}, seed);
        const auto drawn = Draw(numbers, 3);
        EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), (std::set<int>{0, 1, 2})) << "seed " << seed;

        auto texts = Seeded<std::string>({"", "x", "y"}, seed);
        const auto words = Draw(texts, 3);
        EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), 3u) << "seed " << seed;
    }
}

TEST(ShufflerTest, NoItemsRaisesTheEmptyListError) {
    Shuffler<int> shuffler;
    try {
        shuffler.GetNext();
        FAIL() << "no error";
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.what(), "List of elements is empty !");
    }
}

TEST(ShufflerTest, AddRangeJoinsTheCurrentCycleOnlyAndAddJoinsFromTheNextRefill) {
    auto shuffler = Seeded<int>({1, 2}, 3);
    const int first = shuffler.GetNext(); // the cycle {1, 2} is under way
    shuffler.AddRange(std::vector<int>{7, 8});
    shuffler.Add(9);
    // PoolCount is read before Draw starts, so just the running cycle is emptied. If first is 1,
    // this gives 2, 7 and 8 in some order; 9 is not in the pool yet.
    std::vector<int> rest = Draw(shuffler, shuffler.PoolCount());
    std::sort(rest.begin(), rest.end());
    std::vector<int> expected = {first == 1 ? 2 : 1, 7, 8};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rest, expected);

    std::set<int> later;
    // An item left out of one refill is in the next, since only the last drawn is left out, so 30
    // draws are ample to meet all three values.
    for (int i = 0; i < 30; ++i) later.insert(shuffler.GetNext());
    EXPECT_EQ(later, (std::set<int>{1, 2, 9}));
    EXPECT_EQ(shuffler.GetAllPossibleValues(), (std::vector<int>{1, 2, 9}));
}

TEST(ShufflerTest, EnumerationGivesTheRestOfTheCycleAndStartsNoOther) {
    auto shuffler = Seeded<int>({1, 2, 3, 4}, 5);
    const int first = shuffler.GetNext();
    std::vector<int> rest;
    for (int item : shuffler.GetEnumerator()) rest.push_back(item);
    EXPECT_EQ(rest.size(), 3u);
    EXPECT_EQ(std::count(rest.begin(), rest.end(), first), 0);
    EXPECT_EQ(shuffler.PoolCount(), 0);

    // With the pool empty, enumeration starts one cycle (which leaves out the last item drawn).
    std::vector<int> next(shuffler.begin(), shuffler.end());
    EXPECT_EQ(next.size(), 3u);
    EXPECT_EQ(std::count(next.begin(), next.end(), rest.back()), 0);
}

// The generators passed in replace the shufflers' own seeds, 11 and 99. Twelve draws take cycles
// of 5, 4 and 3 items, so the match also has to hold across two refills.
TEST(ShufflerTest, AGivenGeneratorDrivesTheDraw) {
    auto a = Seeded<int>({1, 2, 3, 4, 5}, 11);
    auto b = Seeded<int>({1, 2, 3, 4, 5}, 99);
    Engine::RandomGenerator one(42);
    Engine::RandomGenerator two(42);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(a.GetNext(&one), b.GetNext(&two));
}

} // namespace
} // namespace FoundationTests
