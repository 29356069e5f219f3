/*
 * Pins down when the steps of a sequence run, to the frame. Actions write their label and the
 * scaled time into a journal, frames advance by 0.25 s, and each test compares the journal with
 * times worked out by hand. An action takes up one further frame before the next step, which
 * explains most of the odd quarters. The remaining tests cover the ways a run ends: stopping, a
 * step that throws, a host that goes away, and steps changed during a pass.
 */
#include "foundation/sequence/Sequence.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "tests/foundation/threading/FrameFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace FoundationTests {
namespace {

using Vorbex::Services::DevTools::Seconds;
using Vorbex::Services::DevTools::Sequence;
using Vorbex::Tools::Plexa::MainThreadExecutor;

// Serves as a host of the test's own, which can be disabled or destroyed without touching the
// shared executor.
class Host : public Engine::Behaviour {};

// Steps record the scaled clock when they run.
class SequenceTest : public FrameFixture {
protected:
    // The clock is read when the step runs, not when it is added. The label is captured by value
    // because the step outlives this call.
    auto Mark(std::string label) {
        return [this, label] { journal.push_back(label + "@" + Text(Now())); };
    }
    // Turns the six decimals of to_string into the shortest form: 0.750000 becomes 0.75, and
    // 2.000000 becomes 2. and then 2. The decimal point stops the trimming, so zero ends up as 0
    // and not as an empty string.
    static std::string Text(double time) {
        std::string text = std::to_string(time);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }
    // Compares the tag as well, because Stop and StopNow give the same message on an idle sequence
    // under different tags.
    bool Warned(const std::string& message, const std::string& tag) const {
        for (const auto& line : log->Lines(Engine::LogType::Warning)) {
            if (line.message == message && line.tag == tag) return true;
        }
        return false;
    }

    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(SequenceTest, EndlessRepeatRunsAtOnceThenEveryPauseAndAFrameUntilStopped) {
    auto sequence = Sequence::Create();
    // A count of -1 repeats without end. One period is the frame after the action plus the pause,
    // 0.25 + 0.5 = 0.75 s, hence 0, 0.75, 1.5 and 2.25.
    sequence->AddAction(Mark("a")).RunRepeat(-1, Seconds(0), Seconds(0.5f));
    EXPECT_TRUE(sequence->IsRunning());
    RunUntil(2.25);
    EXPECT_EQ(journal, (Journal{"a@0", "a@0.75", "a@1.5", "a@2.25"}));

    sequence->Stop();
    Frame();
    EXPECT_FALSE(sequence->IsRunning());
    // Eight frames are 2 s, enough for two more passes if the run were still alive.
    Frames(8);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(SequenceTest, RepeatCountInitialDelayAndPauseOnlyBetweenPasses) {
    auto sequence = Sequence::Create();
    // The first pass waits for the initial delay of 1 s. The next ones follow after 0.25 + 2 =
    // 2.25 s, at 3.25 and 5.5, and no pause comes after the last.
    sequence->AddAction(Mark("a")).RunRepeat(3, Seconds(1), Seconds(2));
    RunUntil(5.5);
    EXPECT_EQ(journal, (Journal{"a@1", "a@3.25", "a@5.5"}));
    EXPECT_TRUE(sequence->IsRunning());
    Frame(); // the frame that follows the last action
    EXPECT_FALSE(sequence->IsRunning());
}

TEST_F(SequenceTest, CountsBelowTwoGiveOnePassWithoutAPause) {
    // Zero and -5 act like 1, although -1 means endless. With a pause of 5 s a second pass would
    // come at 5.25 s, and the 30 frames below cover 7.5 s.
    for (int count : {1, 0, -5}) {
        journal.clear();
        auto sequence = Sequence::Create();
        sequence->AddAction(Mark("a")).RunRepeat(count, Seconds(0), Seconds(5));
        Frame();
        EXPECT_FALSE(sequence->IsRunning()) << count;
        Frames(30);
        EXPECT_EQ(journal.size(), 1u) << count;
    }
}

TEST_F(SequenceTest, RunningTwiceWarnsAndDoesNotStartASecondRun) {
    auto sequence = Sequence::Create();
    sequence->AddAction(Mark("a"));
    sequence->Run(Seconds(0));
    // The second call is ignored apart from the warning, so the journal still ends up with one
    // entry.
    sequence->Run(Seconds(0));
    EXPECT_TRUE(Warned("Sequence is already Running", "dovix"));
    Frames(3);
    EXPECT_EQ(journal.size(), 1u);

    // Idle again: it runs again.
    sequence->Run();
    // No frame has passed since Run: the first step runs inside the call itself.
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(SequenceTest, StopNowLetsTheCurrentDelayFinishAndSkipsTheRest) {
    auto sequence = Sequence::Create();
    // The action ends at 0.25 s and the delay at 2.25 s. StopNow at 1 s does not shorten the
    // delay; the flag takes effect when the delay is over, and b is skipped.
    sequence->AddAction(Mark("a")).AddDelay(2).AddAction(Mark("b"));
    sequence->Run();
    RunUntil(1.0);
    sequence->StopNow();
    RunUntil(1.75);
    EXPECT_TRUE(sequence->IsRunning()) << "the delay still runs";
    RunUntil(2.25);
    EXPECT_FALSE(sequence->IsRunning());
    EXPECT_EQ(journal, Journal{"a@0"});
}

TEST_F(SequenceTest, StopLetsThePassFinish) {
    auto sequence = Sequence::Create();
    sequence->AddAction(Mark("a")).AddDelay(1).AddAction(Mark("b"));
    sequence->RunRepeat(-1, Seconds(0), Seconds(0));
    RunUntil(0.5);
    // Unlike StopNow, this lets b run at 0.25 + 1 = 1.25 s. The repeat is endless, so the end of
    // the run shows that Stop took effect after the pass.
    sequence->Stop();
    Frames(12);
    EXPECT_EQ(journal, (Journal{"a@0", "b@1.25"}));
    EXPECT_FALSE(sequence->IsRunning());
}

TEST_F(SequenceTest, StopDuringTheInitialDelayStillRunsOnePass) {
    auto sequence = Sequence::Create();
    sequence->AddAction(Mark("a")).RunRepeat(5, Seconds(1), Seconds(1));
    // Called before the first pass has begun. One of the five passes still runs, and the 20 frames
    // would show a second one, due at 2.25 s.
    sequence->Stop();
    Frames(20);
    EXPECT_EQ(journal, Journal{"a@1"});
}

TEST_F(SequenceTest, StoppingAnIdleSequenceWarnsAndTheNextRunClearsTheFlag) {
    auto sequence = Sequence::Create();
    sequence->AddAction(Mark("a")).AddAction(Mark("b"));
    sequence->Stop();
    EXPECT_TRUE(Warned("Sequence is not Running", "dovix"));
    sequence->StopNow();
    EXPECT_TRUE(Warned("Sequence is not Running", "sequence"));

    // A stop flag left over from the idle calls would cut this run short, so both entries show
    // that Run starts with the flags cleared.
    sequence->Run();
    Frames(3);
    EXPECT_EQ(journal, (Journal{"a@0", "b@0.25"}));
}

TEST_F(SequenceTest, AddSequenceCopiesTheStepsItHoldsNow) {
    auto other = Sequence::Create();
    other->AddAction(Mark("x"));
    auto sequence = Sequence::Create();
    sequence->AddSequence(other);
    // Neither the step added afterwards nor the clearing reaches the copy, so x still runs and y
    // does not.
    other->AddAction(Mark("y"));
    other->Clear();
    sequence->Run();
    Frames(3);
    EXPECT_EQ(journal, Journal{"x@0"});
}

TEST_F(SequenceTest, FrameDelaysAndTheFrameAfterEachAction) {
    auto sequence = Sequence::Create();
    // A frame delay of 0 adds nothing, so b comes with the frame after a, at 0.25. Then one frame
    // after b and two of delay put c at 1.
    sequence->AddAction(Mark("a")).AddFrameDelay(0).AddAction(Mark("b")).AddFrameDelay(2).AddAction(Mark("c"));
    sequence->Run();
    Frames(6);
    EXPECT_EQ(journal, (Journal{"a@0", "b@0.25", "c@1"}));
}

TEST_F(SequenceTest, ScaledDelaysStopAtTimeScaleZeroAndRealTimeDelaysDoNot) {
    // With a scale of 0 the scaled clock stands still while frames and real time go on. Two frames
    // are then 0.5 s of real time, just what the real-time delay needs.
    Engine::Time::SetTimeScale(0);
    auto scaled = Sequence::Create();
    scaled->AddDelay(0.5f).AddAction([this] { journal.push_back("scaled"); });
    scaled->Run();
    auto real = Sequence::Create();
    real->AddRealTimeDelay(0.5f).AddAction([this] { journal.push_back("real"); });
    real->Run();
    Frames(2);
    EXPECT_EQ(journal, Journal{"real"});
    Frames(20);
    EXPECT_EQ(journal, Journal{"real"});

    // The initial delay is scaled too.
    auto delayed = Sequence::Create();
    delayed->AddAction([this] { journal.push_back("delayed"); }).Run(Seconds(0.5f));
    Frames(20);
    EXPECT_EQ(journal, Journal{"real"});
    // Both waiting sequences have their full 0.5 s still ahead, because no scaled time passed
    // before. Two frames finish them, in the order in which they were started.
    Engine::Time::SetTimeScale(1);
    Frames(2);
    EXPECT_EQ(journal, (Journal{"real", "scaled", "delayed"}));
}

TEST_F(SequenceTest, WaitUntilChecksAtOnceThenEveryFrame) {
    bool open = false;
    auto sequence = Sequence::Create();
    // The first condition is already true and costs no frame, so a runs at 0. The second is opened
    // after four frames, at 1 s, and is seen on the next one, at 1.25.
    sequence->WaitUntil([] { return true; }).AddAction(Mark("a")).WaitUntil([&] { return open; }).AddAction(Mark("b"));
    sequence->Run();
    Frames(4);
    open = true;
    Frame();
    EXPECT_EQ(journal, (Journal{"a@0", "b@1.25"}));
}

// The coroutine keeps a reference to the journal, not a copy, so the journal has to outlive it.
Engine::Routine TwoFrames(std::vector<std::string>& journal) {
    journal.push_back("routine starts");
    co_await Engine::NextFrame{};
    co_await Engine::NextFrame{};
    journal.push_back("routine ends");
}

TEST_F(SequenceTest, ARoutineObjectStepIsWaitedForOnceAndThenPassesAtOnce) {
    auto sequence = Sequence::Create();
    // This is a single routine object, not a function that makes one. The first pass waits two
    // frames for it, to 0.5 s; on the second it has already finished, so a follows one frame
    // later, at 0.75.
    sequence->AddAction(TwoFrames(journal)).AddAction(Mark("a"));
    sequence->RunRepeat(2, Seconds(0), Seconds(0));
    Frames(6);
    EXPECT_EQ(journal, (Journal{"routine starts", "routine ends", "a@0.5", "a@0.75"}));
}

TEST_F(SequenceTest, StaticShortcutsStartAtOnce) {
    Sequence::Run(Mark("action"), Seconds(0));
    int made = 0;
    Sequence::RunRepeat(
        [this, &made] {
            ++made;
            return TwoFrames(journal);
        },
        2, Seconds(0), Seconds(0));
    // The factory is called within RunRepeat when there is no initial delay, before any frame.
    EXPECT_EQ(made, 1);
    Frames(6);
    EXPECT_EQ(made, 2) << "each pass makes a fresh routine";
    EXPECT_EQ(journal, (Journal{"action@0", "routine starts", "routine ends", "routine starts", "routine ends"}));
}

TEST_F(SequenceTest, FactoryWithAFirstStepStartsOnAHiddenExecutor) {
    int made = 0;
    // A first step makes Create start the run by itself, here with an initial delay of 0.5 s, no
    // pause and two passes. No host is given, so the run goes to the shared executor.
    auto sequence = Sequence::Create(
        [this, &made] {
            ++made;
            return TwoFrames(journal);
        },
        Seconds(0.5f), Seconds(0), 2);
    EXPECT_TRUE(sequence->IsRunning());
    ASSERT_NE(MainThreadExecutor::instance(), nullptr);
    EXPECT_EQ(MainThreadExecutor::instance()->GetGameObject()->GetHideFlags(), Engine::HideFlags::HideAndDontSave);
    EXPECT_EQ(made, 0) << "the initial delay comes first";
    Frames(10);
    EXPECT_EQ(made, 2);

    // Without a first step, Create just returns an idle sequence.
    EXPECT_FALSE(Sequence::Create()->IsRunning());
}

// A step that throws, or a host that goes away, used to leave the sequence "running" for ever.
TEST_F(SequenceTest, AStepThatThrowsEndsTheRunAndTheSequenceCanRunAgain) {
    bool fail = true;
    auto sequence = Sequence::Create();
    // Throws on the first run and does nothing on the second, by way of the captured flag.
    sequence->AddAction([&] {
        if (fail) throw std::runtime_error("step failed");
    });
    sequence->AddAction(Mark("after"));
    sequence->Run();
    // The step fails inside Run, so the run is already over here. The exception goes to the log
    // and does not reach the caller.
    EXPECT_FALSE(sequence->IsRunning());
    EXPECT_TRUE(log->HasLine(Engine::LogType::Exception, "step failed"));

    fail = false;
    sequence->Run();
    EXPECT_TRUE(sequence->IsRunning());
    Frames(2);
    // The clock never moved during the failed run, so the second starts at 0 and this step follows
    // one frame later.
    EXPECT_EQ(journal, Journal{"after@0.25"});
}

TEST_F(SequenceTest, AHostDisabledOrDestroyedEndsTheRun) {
    for (bool destroy : {false, true}) {
        auto host = Engine::GameObject::Create("Host")->AddComponent<Host>();
        auto sequence = Sequence::Create();
        sequence->AddDelay(1).AddAction(Mark("late"));
        sequence->RunOn(*host, Seconds(0), Seconds(0), 1);
        EXPECT_TRUE(sequence->IsRunning());
        if (destroy) {
            // Destruction takes effect at the end of the frame, so a frame is needed before the
            // run is seen to end. Disabling below ends it at once.
            Engine::Object::Destroy(host);
            Frame();
        } else {
            host->SetEnabled(false);
        }
        EXPECT_FALSE(sequence->IsRunning()) << destroy;
        sequence->Run();
        EXPECT_TRUE(sequence->IsRunning()) << "runs again, on the executor";
    }
    Frames(8);
    // The two entries come from the second runs; the ones cut short by their host add nothing.
    // Eight frames are 2 s, longer than both delays.
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(SequenceTest, ChangingTheStepsDuringAPassFailsThatRunOnly) {
    auto sequence = Sequence::Create();
    // The action adds a step to the sequence that is running it. The pass then fails with a logged
    // exception, and the added step does not run in it.
    sequence->AddAction([&] { sequence->AddAction(Mark("added")); });
    sequence->Run();
    Frame();
    EXPECT_FALSE(sequence->IsRunning());
    EXPECT_TRUE(log->Contains(Engine::LogType::Exception, "Collection was modified"));
    EXPECT_TRUE(journal.empty());
}

} // namespace
} // namespace FoundationTests
