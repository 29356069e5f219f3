/*
 * Drives a retry helper through simulated frames and checks when it runs its callback, how the
 * wait grows, and what ends or cancels a retry. Each run of the callback adds an entry to `tries`,
 * so a test starts the helper, advances time and compares that list with the expected schedule.
 * The callback looks up `backOff` only when it runs, so the helper must be stored there before
 * `Start()`.
 */
#include "foundation/tools/ExponentialBackOff.h"

#include "engine/scene/Time.h"
#include "tests/foundation/threading/FrameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace FoundationTests {
namespace {

using Vorbex::Tools::Class::ExponentialBackOff;

// Tries are recorded as (scaled time, failures passed); a try that fails calls Failed() from inside the try, as the
// ad loaders do.
class ExponentialBackOffTest : public FrameFixture {
protected:
    struct Try {
        double time;
        std::int32_t failures;
        bool operator==(const Try&) const = default;
    };
    std::unique_ptr<ExponentialBackOff> Make(float initial, float factor, std::int32_t maximum, bool failEachTry) {
        return std::make_unique<ExponentialBackOff>(
            [this, failEachTry](std::int32_t failures) {
                tries.push_back({Now(), failures});
                if (failEachTry) backOff->Failed();
            },
            initial, factor, maximum);
    }
    std::vector<Try> tries;
    std::unique_ptr<ExponentialBackOff> backOff;
};

TEST_F(ExponentialBackOffTest, RetriesAfterGrowingDelaysThenGivesUp) {
    backOff = Make(1, 2, 3, true);
    backOff->Start();
    RunUntil(10);
    // Start at 0; retry 1 s after the first failure, then 2 s after the second; the third failure gives up.
    EXPECT_EQ(tries, (std::vector<Try>{{0, 0}, {1, 1}, {3, 2}}));
    EXPECT_TRUE(backOff->HasFailed());
    EXPECT_FALSE(backOff->IsPending());
    EXPECT_EQ(backOff->RepetitionIndex(), 3);
}

TEST_F(ExponentialBackOffTest, NoLimitRetriesForEverWithTheDelayGrowing) {
    backOff = Make(0.5f, 2, -1, true);
    backOff->Start();
    // Waits of 0.5, 1, 2, 4 and 8 s put the tries at 0, 0.5, 1.5, 3.5, 7.5 and 15.5 s. The next is
    // due at 31.5 s, so it is still pending here.
    RunUntil(20);
    ASSERT_GE(tries.size(), 5u);
    for (std::size_t i = 2; i < tries.size(); ++i) {
        EXPECT_DOUBLE_EQ(tries[i].time - tries[i - 1].time, 2 * (tries[i - 1].time - tries[i - 2].time));
        EXPECT_EQ(tries[i].failures, static_cast<std::int32_t>(i));
    }
    EXPECT_FALSE(backOff->HasFailed());
    EXPECT_TRUE(backOff->IsPending());
}

TEST_F(ExponentialBackOffTest, MaximumOfZeroOrOneGivesUpAtTheFirstFailure) {
    // Zero does not mean unlimited; a negative maximum does.
    for (std::int32_t maximum : {0, 1}) {
        tries.clear();
        backOff = Make(1, 2, maximum, true);
        backOff->Start();
        Frames(40);
        EXPECT_EQ(tries.size(), 1u) << maximum;
        EXPECT_TRUE(backOff->HasFailed()) << maximum;
    }
}

TEST_F(ExponentialBackOffTest, SuccessKeepsTheFailureCountUntilReset) {
    backOff = Make(1, 3, -1, false);
    EXPECT_TRUE(backOff->HasSucceded());
    EXPECT_FALSE(backOff->IsPending());
    backOff->Start();
    EXPECT_TRUE(backOff->IsPending());
    backOff->Failed();
    backOff->Failed();
    // The two failures used waits of 1 and 3 s; the value held is already the one for the next
    // failure, 1 × 3 × 3 = 9.
    EXPECT_FLOAT_EQ(backOff->CurrentDelay(), 9);
    backOff->Succeded();
    EXPECT_TRUE(backOff->HasSucceded());
    EXPECT_EQ(backOff->RepetitionIndex(), 2);
    EXPECT_FLOAT_EQ(backOff->CurrentDelay(), 1);
    backOff->Reset();
    EXPECT_EQ(backOff->RepetitionIndex(), 0);
}

TEST_F(ExponentialBackOffTest, AFailureWhileARetryWaitsReplacesIt) {
    backOff = Make(1, 1, -1, false);
    backOff->Start();
    backOff->Failed();
    RunUntil(0.5);
    // The first failure set a retry for 1 s; this one moves it to 0.5 + 1 = 1.5 s, and both
    // failures are counted.
    backOff->Failed();
    RunUntil(5);
    EXPECT_EQ(tries, (std::vector<Try>{{0, 0}, {1.5, 2}}));

    // Reset cancels the waiting retry too.
    tries.clear();
    backOff->Failed();
    backOff->Reset();
    RunUntil(10);
    EXPECT_TRUE(tries.empty());
}

TEST_F(ExponentialBackOffTest, ARetryDoesNotOutliveItsHelper) {
    backOff = Make(1, 2, -1, false);
    backOff->Start();
    backOff->Failed();
    backOff.reset();
    // Twelve frames of 0.25 s make 3 s, well past the retry due at 1 s.
    Frames(12);
    EXPECT_EQ(tries.size(), 1u);
}

TEST_F(ExponentialBackOffTest, RetriesPauseWhileTheTimeScaleIsZero) {
    backOff = Make(1, 2, -1, false);
    backOff->Start();
    backOff->Failed();
    Engine::Time::SetTimeScale(0);
    Frames(40);
    EXPECT_EQ(tries.size(), 1u);
    Engine::Time::SetTimeScale(1);
    // The wait resumes where it stood: 2 s of scaled time cover the 1 s delay.
    Frames(8);
    EXPECT_EQ(tries.size(), 2u);
}

} // namespace
} // namespace FoundationTests
