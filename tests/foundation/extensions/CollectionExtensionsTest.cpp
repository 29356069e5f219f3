/*
 * Pins the results of the array, list and sequence helpers, with weight on the edges: empty or
 * null input, indices outside the range, and counts above the size. The array and sequence helpers
 * answer empty input with a default value, while the list accessors raise an index error. Random
 * picks are tested either by membership or by running two generators from the same seed side by
 * side. Helpers that return a new container are also checked for leaving their source alone.
 */
#include "foundation/extensions/ArrayExtension.h"
#include "foundation/extensions/IEnumerableExtensions.h"
#include "foundation/extensions/ListExtension.h"

#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "foundation/errors/ArgumentOutOfRangeError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace FoundationTests {
namespace {

using Vorbex::Tools::Extensions::ArrayExtension;
using Vorbex::Tools::Extensions::IEnumerableExtensions;
using Vorbex::Tools::Extensions::ListExtension;

const std::vector<std::string> kAbc = {"a", "b", "c"};

TEST(ArrayExtensionTest, EmptyArraysGiveTheDefaultValue) {
    // The default of a shared pointer is null and that of an int is 0, so a caller can't tell a
    // default from a stored element of the same value.
    const std::vector<std::shared_ptr<std::string>> none;
    EXPECT_EQ(ArrayExtension::First(none), nullptr);
    EXPECT_EQ(ArrayExtension::Last(none), nullptr);
    EXPECT_EQ(ArrayExtension::Random(none), nullptr);
    EXPECT_EQ(ArrayExtension::Last(std::vector<int>{}), 0);

    EXPECT_EQ(ArrayExtension::First(kAbc), "a");
    EXPECT_EQ(ArrayExtension::Last(kAbc), "c");
    // The seed makes the run repeatable. The twenty draws are checked only for being elements of
    // the array, not for their order or spread.
    Engine::Random::InitState(4);
    for (int i = 0; i < 20; ++i)
        EXPECT_NE(std::find(kAbc.begin(), kAbc.end(), ArrayExtension::Random(kAbc)), kAbc.end());
}

TEST(ArrayExtensionTest, StringifiedTexts) {
    // A null element is written as empty text but still counts and keeps its separators, giving
    // "x, , z" with a count of 3.
    const std::vector<std::shared_ptr<std::string>> withNull = {std::make_shared<std::string>("x"), nullptr,
                                                                std::make_shared<std::string>("z")};
    EXPECT_EQ(ArrayExtension::Stringified(kAbc, true), "[3]: a, b, c");
    EXPECT_EQ(ArrayExtension::Stringified(kAbc, false), "[3]: /n[\na,/n\tb,/n\tc\n]");
    EXPECT_EQ(ArrayExtension::Stringified(withNull, true), "[3]: x, , z");
    EXPECT_EQ(ArrayExtension::Stringified(std::vector<int>{}, true), "[0]: ");
    EXPECT_EQ(ArrayExtension::Stringified(std::vector<int>{}, false), "[0]: /n[\n\n]");
    EXPECT_EQ(ArrayExtension::Stringified(std::vector<double>{1.5, 0.1}, true), "[2]: 1.5, 0.1");
}

TEST(ArrayExtensionTest, ShuffledLeavesTheArrayAndKeepsItsElements) {
    std::vector<int> array = {1, 2, 3, 4, 5, 6};
    std::vector<int> shuffled = ArrayExtension::Shuffled(array);
    EXPECT_EQ(array, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The source is ascending, so sorting the shuffled copy must give it back if no element was
    // lost or doubled. Nothing here demands that the order changed.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, array);
}

TEST(ListExtensionTest, IndexedAccessors) {
    // Indices past the end wrap by the size of 3: 5 gives index 2, which is "c", and 3 gives index
    // 0, which is "a".
    EXPECT_EQ(ListExtension::LoopElement(kAbc, 5), "c");
    EXPECT_EQ(ListExtension::LoopElement(kAbc, 3), "a");
    EXPECT_EQ(ListExtension::ClampElement(kAbc, -4), "a");
    EXPECT_EQ(ListExtension::ClampElement(kAbc, 9), "c");
    EXPECT_TRUE(ListExtension::IsInRange(kAbc, 2));
    EXPECT_FALSE(ListExtension::IsInRange(kAbc, 3));
    EXPECT_FALSE(ListExtension::IsInRange(kAbc, -1));

    const std::vector<int> three = {0, 1, 2};
    std::vector<int> pingPong;
    // The walk turns round with both ends repeated, so three elements have a period of six:
    // indices 2 and 3 both give 2, and indices 5 and 6 both give 0.
    for (int index = 0; index < 8; ++index) pingPong.push_back(ListExtension::PingPongElement(three, index));
    EXPECT_EQ(pingPong, (std::vector<int>{0, 1, 2, 2, 1, 0, 0, 1}));
}

TEST(ListExtensionTest, OutOfRangeAccessRaisesTheIndexError) {
    const std::vector<int> empty;
    // Looping wraps only upwards: a negative index raises the error and does not count from the
    // end.
    EXPECT_THROW(ListExtension::LoopElement(kAbc, -1), ArgumentOutOfRangeError);
    EXPECT_THROW(ListExtension::LoopElement(empty, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(ListExtension::PingPongElement(empty, 2), ArgumentOutOfRangeError);
    // Clamping has no valid index to fall back on when the list is empty, so even index 0 raises
    // the error.
    EXPECT_THROW(ListExtension::ClampElement(empty, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(ListExtension::ClampElement(empty, -1), ArgumentOutOfRangeError);
    EXPECT_THROW(ListExtension::RandomElement(empty), ArgumentOutOfRangeError);
}

TEST(ListExtensionTest, GetStringAndPrint) {
    EXPECT_EQ(ListExtension::GetString(std::vector<int>{1, 2, 3}), "[3]: 1,\n\t2,\n\t3\n");
    EXPECT_EQ(ListExtension::GetString(std::vector<bool>{true}), "[1]: True\n");
    // The line break at the end belongs to the last element, so an empty list gives only the count
    // prefix.
    EXPECT_EQ(ListExtension::GetString(std::vector<int>{}), "[0]: ");

    // Capturing has to start before Print, or its line would not be in the captured log.
    auto log = Engine::Log::CaptureForTests();
    ListExtension::Print(kAbc);
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "[3]: a,\n\tb,\n\tc\n"));
    Engine::Log::ResetForTests();
}

TEST(ListExtensionTest, SeededShufflesRepeatAndKeepTheElements) {
    const std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
    // Equal seeds give equal draws, so the copying and the in-place shuffle must reach the same
    // order. This fails if either one takes its draws differently.
    Engine::RandomGenerator one(21);
    Engine::RandomGenerator two(21);
    const std::vector<int> a = ListExtension::Shuffled(list, &one);
    std::vector<int> b = list;
    ListExtension::Shuffle(b, &two);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, list);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, list);

    // New generators are needed because the shuffles have already advanced the first two. The pick
    // must equal the element at the first draw below 3.
    Engine::RandomGenerator three(21);
    Engine::RandomGenerator four(21);
    const std::string picked = ListExtension::RandomElement(kAbc, &three);
    EXPECT_EQ(picked, kAbc[static_cast<std::size_t>(four.Next(3))]);
}

TEST(ListExtensionTest, GetFirstXItem) {
    const std::vector<int> list = {1, 2, 3, 4};
    EXPECT_EQ(ListExtension::GetFirstXItem(list, 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(ListExtension::GetFirstXItem(list, 4), list);
    // A count above the size gives the whole list, and a zero or negative one gives an empty list,
    // with no error in either case.
    EXPECT_EQ(ListExtension::GetFirstXItem(list, 10), list);
    EXPECT_TRUE(ListExtension::GetFirstXItem(list, 0).empty());
    EXPECT_TRUE(ListExtension::GetFirstXItem(list, -3).empty());
}

TEST(IEnumerableExtensionsTest, AddMakesANewSequence) {
    const std::vector<int> bas = {1, 2};
    EXPECT_EQ(IEnumerableExtensions::Add(bas, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(bas, (std::vector<int>{1, 2}));
}

TEST(IEnumerableExtensionsTest, RandomPicksOfNullOrEmptySequences) {
    const std::vector<std::string>* none = nullptr;
    const std::vector<std::string> empty;
    EXPECT_EQ(IEnumerableExtensions::GetRandomIndex(none), 0);
    // Index 0 is also the answer for a null or empty sequence, so it does not prove that there is
    // an element to read.
    EXPECT_EQ(IEnumerableExtensions::GetRandomIndex(empty), 0);
    EXPECT_EQ(IEnumerableExtensions::GetRandomElement(none), "");
    EXPECT_EQ(IEnumerableExtensions::GetRandomElement(empty), "");

    Engine::Random::InitState(9);
    for (int i = 0; i < 20; ++i) {
        const int index = IEnumerableExtensions::GetRandomIndex(&kAbc);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 3);
    }
}

TEST(IEnumerableExtensionsTest, RemoveAndReplaceByFilter) {
    std::vector<int> numbers = {1, 2, 3, 4};
    auto& same = IEnumerableExtensions::RemoveFilter(numbers, [](int n) { return n % 2 == 0; });
    // The filter works in place and returns the very container it was given, not a copy.
    EXPECT_EQ(&same, &numbers);
    EXPECT_EQ(numbers, (std::vector<int>{1, 3}));

    std::vector<int> empty;
    EXPECT_TRUE(IEnumerableExtensions::RemoveFilter(empty, [](int) { return true; }).empty());

    std::vector<std::string> letters = {"a", "b", "a"};
    // Replacing does not keep positions. The two matches are taken out, leaving "b", and one "x"
    // for each is put at the end.
    IEnumerableExtensions::ReplaceFilter(letters, std::string("x"), [](const std::string& s) { return s == "a"; });
    EXPECT_EQ(letters, (std::vector<std::string>{"b", "x", "x"}));
}

} // namespace
} // namespace FoundationTests
