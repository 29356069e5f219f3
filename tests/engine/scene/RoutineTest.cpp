/*
 * Checks how coroutine-style routines behave on a host component across hand-driven frames. Small
 * routine functions write frame numbers, counters or step names through pointers to the test's
 * locals; a test starts them with StartCoroutine, advances the loop with Frame, Frames or
 * FrameLoop::Step, then compares what was recorded. The expected frame numbers are absolute and
 * rely on each test beginning at frame 0. A routine runs inside StartCoroutine up to its first
 * real wait, so the state before the first frame is part of what is checked. The locals must be
 * declared before the routine starts and outlive its last resumption.
 */
#include "tests/engine/scene/SceneTestSupport.h"

#include "engine/promise/Promise.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"

#include <functional>
#include <stdexcept>

using namespace Engine;
using namespace SceneTests;

namespace {

// Gives each test its own enabled host, since a routine belongs to the component that started it
// and stops with it.
class RoutineTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        host = MakeProbe("host");
    }
    Ref<Probe> host;
};

// Destroyed with the routine frame that holds it.
struct Sentinel {
    int* destroyed;
    ~Sentinel() { ++*destroyed; }
};

enum class WaitType { Scaled, Real };

// Leaves the target untouched until the wait ends, so a value of 0 means the routine is still
// waiting or was stopped.
Routine WaitThenRecord(WaitType type, float seconds, int* doneAtFrame) {
    if (type == WaitType::Scaled) {
        co_await WaitForSeconds(seconds);
    } else {
        co_await WaitForSecondsRealtime(seconds);
    }
    *doneAtFrame = Time::FrameCount();
}

// The expected frame follows from steps of 0.25 seconds and a wait of 1 second. At scale 0.5 a
// frame adds 0.125 scaled seconds, so the scaled wait needs 8 frames; at scale 0 it gains nothing.
// The real wait takes 4 frames at either scale.
struct TimedCase {
    WaitType type;
    float timeScale;
    int expectedFrame; // 0: never
};

class TimedWaitTest : public RoutineTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedWaitTest, EndsAfterItsKindOfTime) {
    const TimedCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    int doneAt = 0;
    host->StartCoroutine(WaitThenRecord(c.type, 1.0f, &doneAt));
    // Twenty frames is well past the longest finite case, 8, so a result of 0 shows a wait that is
    // stuck and not merely late.
    Frames(20, 0.25);
    EXPECT_EQ(doneAt, c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(TimedWaits, TimedWaitTest,
                         ::testing::Values(TimedCase{WaitType::Scaled, 1.0f, 4}, TimedCase{WaitType::Scaled, 0.0f, 0},
                                           TimedCase{WaitType::Scaled, 0.5f, 8}, TimedCase{WaitType::Real, 1.0f, 4},
                                           TimedCase{WaitType::Real, 0.0f, 4}));

TEST_F(RoutineTest, RealTimeWaitsFollowTheRealClockNotTheDelta) {
    int doneAt = 0;
    host->StartCoroutine(WaitThenRecord(WaitType::Real, 1.0f, &doneAt));
    // The delta alone would satisfy the wait in this first step. The real clock, the second
    // argument, has moved by just 0.5, so a second step is needed to reach 1 second.
    FrameLoop::Step(1.0, 0.5);
    EXPECT_EQ(doneAt, 0);
    FrameLoop::Step(1.0, 0.5);
    EXPECT_EQ(doneAt, 2);
}

// Records once before any wait and once after each one, giving count + 1 entries. Started at frame
// 1 with a count of 3, it yields 1, 2, 3, 4.
Routine CountFrames(std::vector<int>* frames, int count) {
    frames->push_back(Time::FrameCount());
    for (int i = 0; i < count; ++i) {
        co_await NextFrame{};
        frames->push_back(Time::FrameCount());
    }
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
    Frame();
    std::vector<int> frames;
    Coroutine running = host->StartCoroutine(CountFrames(&frames, 3));
    EXPECT_EQ(frames, std::vector<int>{1}) << "the first part runs inside StartCoroutine";
    EXPECT_TRUE(running.IsRunning());
    // One frame more than the three waits need, so a routine that ran on past its end would show
    // up as an extra entry.
    Frames(4);
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(running.IsRunning());
}

// The condition is taken by value because a coroutine keeps its parameters in its frame; a
// reference to the caller's temporary would dangle after the first suspension. Variables the
// lambda captures by reference must still outlive the wait.
Routine WaitForCondition(std::function<bool()> condition, bool* done) {
    co_await WaitUntil(std::move(condition));
    *done = true;
}

TEST_F(RoutineTest, WaitUntilIsCheckedAtOnceThenOncePerFrame) {
    bool done = false;
    host->StartCoroutine(WaitForCondition([] { return true; }, &done));
    EXPECT_TRUE(done) << "a condition already true does not wait";

    int checks = 0;
    bool open = false;
    done = false;
    host->StartCoroutine(WaitForCondition(
        [&] {
            ++checks;
            return open;
        },
        &done));
    // The first check happens inside StartCoroutine. Three frames bring the count to 4, the frame
    // that sees the open flag makes it 5, and after that the finished wait is not polled again.
    EXPECT_EQ(checks, 1);
    Frames(3);
    EXPECT_EQ(checks, 4);
    open = true;
    // Changing the flag does not resume anything by itself; the routine notices at its next check,
    // during a frame.
    EXPECT_FALSE(done);
    Frame();
    EXPECT_TRUE(done);
    EXPECT_EQ(checks, 5);
    Frame();
    EXPECT_EQ(checks, 5);
}

Routine WaitWhileCondition(std::function<bool()> condition, bool* done) {
    co_await WaitWhile(std::move(condition));
    *done = true;
}

TEST_F(RoutineTest, WaitWhileGoesOnOnceTheConditionIsFalse) {
    bool busy = true;
    bool done = false;
    host->StartCoroutine(WaitWhileCondition([&] { return busy; }, &done));
    Frame();
    EXPECT_FALSE(done);
    busy = false;
    Frame();
    EXPECT_TRUE(done);
}

// Never returns, so its locals can be destroyed only when something stops the routine and its
// frame is torn down. Each resumption adds one step, which makes any run after a stop visible.
Routine Forever(int* destroyed, int* steps) {
    // Built in place with no copy, so its destructor adds exactly one to the counter and a second
    // teardown would show as 2.
    Sentinel sentinel{destroyed};
    for (;;) {
        co_await NextFrame{};
        ++*steps;
    }
}

// One way of ending a routine from outside. The callback gets both the host and the handle because
// some ways act on the component or its object and another on the single routine.
struct StopCase {
    const char* name;
    std::function<void(Ref<Probe>&, Coroutine&)> stop;
    bool atEndOfFrame; // the stop takes effect in the next frame's destruction step
};

class RoutineStopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStopTest, StopsWhereItIsAndDestroysItsLocals) {
    int destroyed = 0;
    int steps = 0;
    Coroutine running = host->StartCoroutine(Forever(&destroyed, &steps));
    Frames(2);
    ASSERT_EQ(steps, 2);
    GetParam().stop(host, running);
    // Object::Destroy is deferred: nothing is torn down at the call, and the routine still takes
    // its third step in the next frame before the destruction. The other ways must have destroyed
    // the locals by the time the callback returns.
    if (GetParam().atEndOfFrame) {
        EXPECT_EQ(destroyed, 0);
        Frame();
        EXPECT_EQ(steps, 3) << "the routine runs until the object really goes";
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(running.IsRunning());
    const int stepsAtStop = steps;
    Frames(3);
    EXPECT_EQ(steps, stepsAtStop);
    // A Ref to a destroyed component tests false, so the destroy cases skip this part. For
    // surviving hosts, both the component and its object are switched on again, because the cases
    // disable different ones.
    if (host) {
        host->SetEnabled(true);
        host->GetGameObject()->SetActive(true);
        Frames(2);
        EXPECT_EQ(steps, stepsAtStop) << "re-enabling does not resume a stopped routine";
    }
}

INSTANTIATE_TEST_SUITE_P(
    StopWays, RoutineStopTest,
    ::testing::Values(
        StopCase{"Disabled", [](Ref<Probe>& host, Coroutine&) { host->SetEnabled(false); }, false},
        StopCase{"Deactivated", [](Ref<Probe>& host, Coroutine&) { host->GetGameObject()->SetActive(false); }, false},
        StopCase{"ParentDeactivated",
                 [](Ref<Probe>& host, Coroutine&) {
                     // The host is attached first and the parent deactivated afterwards, so the
                     // host's own active flag is not touched and the stop has to come down through
                     // the hierarchy.
                     auto parent = GameObject::Create("parent");
                     host->GetTransform()->SetParent(parent->GetTransform());
                     parent->SetActive(false);
                 },
                 false},
        StopCase{"Destroyed", [](Ref<Probe>& host, Coroutine&) { Object::Destroy(host->GetGameObject()); }, true},
        StopCase{"ComponentDestroyed", [](Ref<Probe>& host, Coroutine&) { Object::Destroy(host); }, true},
        StopCase{"DestroyedImmediately", [](Ref<Probe>& host, Coroutine&) { Object::DestroyImmediate(host); }, false},
        StopCase{"StopCoroutine", [](Ref<Probe>& host, Coroutine& c) { host->StopCoroutine(c); }, false},
        StopCase{"StopAllCoroutines", [](Ref<Probe>& host, Coroutine&) { host->StopAllCoroutines(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Stopping cannot interrupt code that is already executing, so the body continues as far as its
// next co_await and is never resumed from there.
Routine StopsItself(Ref<Probe> host, int* after) {
    host->StopAllCoroutines();
    co_await NextFrame{};
    ++*after;
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
    int after = 0;
    Coroutine running = host->StartCoroutine(StopsItself(host, &after));
    // Already false when StartCoroutine returns, because the stop was requested during the
    // routine's first part.
    EXPECT_FALSE(running.IsRunning());
    Frames(2);
    EXPECT_EQ(after, 0);
}

TEST_F(RoutineTest, ADisabledHostRefusesToStartARoutine) {
    host->SetEnabled(false);
    std::vector<int> frames;
    Coroutine running = host->StartCoroutine(CountFrames(&frames, 1));
    EXPECT_FALSE(running.IsRunning());
    // CountFrames records before its first wait, so an empty list proves that not even that first
    // part ran.
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(log->Count(LogType::Warning), 1u);
}

Routine Child(std::vector<std::string>* steps, bool fail) {
    steps->push_back("child start");
    co_await NextFrame{};
    if (fail) throw std::runtime_error("child failed");
    steps->push_back("child end");
}

// The two branches differ in whether a child's exception is handled here or leaves this routine
// too. In the second case the final step is not recorded, because the throw skips it.
Routine Parent(std::vector<std::string>* steps, bool fail, bool catchIt) {
    steps->push_back("parent start");
    if (catchIt) {
        try {
            co_await Child(steps, fail);
        } catch (const std::exception& error) {
            steps->push_back(std::string("caught ") + error.what());
        }
    } else {
        co_await Child(steps, fail);
    }
    steps->push_back("parent end @" + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, ANestedRoutineRunsToItsEndFirst) {
    std::vector<std::string> steps;
    host->StartCoroutine(Parent(&steps, false, false));
    EXPECT_EQ(steps, (std::vector<std::string>{"parent start", "child start"}));
    Frame();
    // The child's end and the parent's continuation fall in the same frame: awaiting a nested
    // routine costs no extra frame.
    EXPECT_EQ(steps, (std::vector<std::string>{"parent start", "child start", "child end", "parent end @1"}));
}

TEST_F(RoutineTest, ANestedRoutinesExceptionReachesTheAwaitingRoutine) {
    std::vector<std::string> steps;
    host->StartCoroutine(Parent(&steps, true, true));
    Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"parent start", "child start", "caught child failed", "parent end @1"}));
    // An exception caught by the awaiting routine counts as handled and must not reach the log;
    // the uncaught one below must.
    EXPECT_EQ(log->Count(LogType::Exception), 0u);

    steps.clear();
    host->StartCoroutine(Parent(&steps, true, false));
    Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"parent start", "child start"}));
    EXPECT_TRUE(log->HasLine(LogType::Exception, "child failed"));
    Frame(); // the loop goes on
}

// Nests one routine per level and contains no frame wait, so the entire chain starts and unwinds
// inside StartCoroutine. Depth(50000) creates 50001 routines, and just the innermost one touches
// the counter.
Routine Depth(int levels, int* bottom) {
    if (levels == 0) {
        ++*bottom;
        co_return;
    }
    co_await Depth(levels - 1, bottom);
}

TEST_F(RoutineTest, DeepChainsOfNestedRoutinesDoNotGrowTheStack) {
    int bottom = 0;
    Coroutine running = host->StartCoroutine(Depth(50000, &bottom));
    EXPECT_EQ(bottom, 1);
    EXPECT_FALSE(running.IsRunning());
}

// Awaits one routine object three times. The first pass waits for it to finish, and the later two
// find it finished and continue in the same frame.
Routine AwaitSameRoutine(Routine shared, int* passes) {
    for (int i = 0; i < 3; ++i) {
        co_await shared;
        ++*passes;
    }
}

TEST_F(RoutineTest, AwaitingAFinishedRoutineAgainPassesAtOnce) {
    std::vector<int> frames;
    int passes = 0;
    host->StartCoroutine(AwaitSameRoutine(CountFrames(&frames, 1), &passes));
    EXPECT_EQ(passes, 0);
    Frame();
    EXPECT_EQ(passes, 3);
    // CountFrames with a count of 1 records two entries per run; restarting it on each await would
    // have given six.
    EXPECT_EQ(frames.size(), 2u) << "the routine ran once";
}

// The void case needs its own branch because no variable can hold a void result. A rejection
// surfaces as an exception at the co_await, so both kinds share one handler.
template <class T>
Routine AwaitPromise(Promise<T> promise, std::vector<std::string>* seen) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await promise;
            seen->push_back("resolved @" + std::to_string(Time::FrameCount()));
        } else {
            T value = co_await promise;
            seen->push_back("value " + std::to_string(value) + " @" + std::to_string(Time::FrameCount()));
        }
    } catch (const std::exception& error) {
        seen->push_back(std::string("rejected ") + error.what() + " @" + std::to_string(Time::FrameCount()));
    }
}

TEST_F(RoutineTest, AwaitingAPromiseGivesItsValueOrThrowsItsRejectionOnTheFrameLoop) {
    std::vector<std::string> seen;
    Promise<int> value;
    Promise<void> done;
    Promise<int> failing;
    // The promise is passed by value, yet settling the test's own copy reaches the routine, since
    // copies refer to the same pending result.
    host->StartCoroutine(AwaitPromise(value, &seen));
    host->StartCoroutine(AwaitPromise(done, &seen));
    host->StartCoroutine(AwaitPromise(failing, &seen));
    Frame();
    EXPECT_TRUE(seen.empty());

    value.Resolve(42);
    done.Resolve();
    failing.Reject(std::runtime_error("no luck"));
    EXPECT_TRUE(seen.empty()) << "never resumed from inside the promise's callbacks";
    // Settling happens after frame 1, and the routines pick it up in frame 2, in the order they
    // were started.
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"value 42 @2", "resolved @2", "rejected no luck @2"}));

    seen.clear();
    host->StartCoroutine(AwaitPromise(Promise<int>::Resolved(5), &seen));
    EXPECT_EQ(seen, std::vector<std::string>{"value 5 @2"}) << "a settled promise passes at once";
}

// Starts a routine from Update that waits for the end of the frame.
class EndOfFrameUser : public Probe {
public:
    EndOfFrameUser() : Probe("user", true) {}
    void Update() override {
        Probe::Update();
        // Runs after the base Update so that "user:Update" is journaled ahead of "routine:begin";
        // the condition keeps later frames from starting another routine.
        if (updates == 1) StartCoroutine(AtEnd());
    }
    // Being static, it has no this pointer to keep in the coroutine frame.
    static Routine AtEnd() {
        Journal().push_back("routine:begin");
        co_await WaitForEndOfFrame{};
        Journal().push_back("routine:end of frame");
        co_await NextFrame{};
        Journal().push_back("routine:next frame");
    }
};

TEST_F(RoutineTest, EndOfFrameWaitsComeAfterLateUpdate) {
    GameObject::Create("user")->AddComponent<EndOfFrameUser>();
    Journal().clear();
    Frames(2, 0.005); // no fixed step yet
    // The second frame also fixes where NextFrame resumes: after Update and before LateUpdate.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"host:Start", "user:Start", "user:Update", "routine:begin", "user:LateUpdate",
                                        "routine:end of frame", "user:Update", "routine:next frame",
                                        "user:LateUpdate"}));
}

class Countdown : public IYieldInstruction {
public:
    explicit Countdown(int frames) : left_(frames) {}
    // The test comes before the decrement, so Countdown(2) answers true, true, false and ends on
    // its third check. Each check uses up state, so an instance cannot be reused for a fresh wait.
    bool KeepWaiting() override { return left_-- > 0; }

private:
    int left_;
};

// Covers three forms of awaitable: a temporary instruction, one held by shared_ptr, and the handle
// of a routine already running.
Routine AwaitInstructions(std::shared_ptr<Countdown> shared, Coroutine other, int* doneAt) {
    co_await Countdown(2);
    co_await shared;
    co_await other;
    *doneAt = Time::FrameCount();
}

TEST_F(RoutineTest, CustomInstructionsAndOtherRoutinesCanBeAwaited) {
    std::vector<int> frames;
    Coroutine other = host->StartCoroutine(CountFrames(&frames, 6));
    int doneAt = 0;
    host->StartCoroutine(AwaitInstructions(std::make_shared<Countdown>(1), other, &doneAt));
    Frames(5);
    // Both countdowns have run out by now, so what still holds the routine back is the other one,
    // which ends in frame 6.
    EXPECT_EQ(doneAt, 0);
    Frame();
    EXPECT_EQ(doneAt, 6) << "waited for the other routine's end";
}

Routine Fails() {
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
}

TEST_F(RoutineTest, AnExceptionLeavingARoutineIsLoggedAndEndsOnlyThatRoutine) {
    std::vector<int> frames;
    host->StartCoroutine(Fails());
    host->StartCoroutine(CountFrames(&frames, 3));
    Frames(3);
    EXPECT_TRUE(log->HasLine(LogType::Exception, "routine failed"));
    // Four entries, one at the start and one for each of the three frames, show that the neighbour
    // on the same host was not disturbed.
    EXPECT_EQ(frames.size(), 4u);
}

} // namespace
