/*
 * Checks the frame loop: fixed steps, clocks, focus and pause events, the hook before Update,
 * quitting and the reset for tests. Most tests place probes or small behaviours in the scene, step
 * frames with chosen deltas and compare counters or the shared journal. The two Run tests use the
 * real clock instead, so they check frame counts and not exact times.
 */
#include "tests/engine/scene/SceneTestSupport.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

using namespace Engine;
using namespace SceneTests;

namespace {

class FrameLoopTest : public SceneTest {};

struct FixedCase {
    double delta;
    float timeScale;
    int frames;
    int expectedSteps;
};

TEST_F(FrameLoopTest, FixedStepsFollowScaledTime) {
    // With a fixed step of 0.02, the expected count is delta times scale times frames, divided by
    // 0.02. For the second case that is 0.05 * 1 * 10 = 0.5 seconds, or 25 steps; for the last,
    // 0.04 * 0.5 * 10 = 0.2 seconds, or 10 steps. A scale of 0 gives no steps at all.
    const FixedCase cases[] = {
        {0.02, 1.0f, 10, 10}, {0.05, 1.0f, 10, 25}, {0.01, 1.0f, 10, 5}, {0.1, 0.0f, 10, 0}, {0.04, 0.5f, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "delta " << c.delta << ", scale " << c.timeScale);
        // The reset drops the previous case's probe and its leftover fixed time, which could
        // otherwise add a step to this case. The scale is set after it so that it applies to the
        // new run.
        FrameLoop::ResetForTests();
        Time::SetTimeScale(c.timeScale);
        auto probe = MakeProbe("p");
        Frames(c.frames, c.delta);
        EXPECT_EQ(probe->fixedUpdates, c.expectedSteps);
    }
}

// Records the clocks as Update and FixedUpdate see them.
class ClockReader : public Behaviour {
public:
    // The clocks read here do not go below zero, so -1 marks a callback that has not run.
    float delta = -1, fixedDelta = -1, gameTime = -1, unscaled = -1, real = -1, unscaledDelta = -1;
    int frame = -1;
    void Update() override {
        delta = Time::DeltaTime();
        unscaledDelta = Time::UnscaledDeltaTime();
        gameTime = Time::GameTime();
        unscaled = Time::UnscaledTime();
        real = Time::RealtimeSinceStartup();
        frame = Time::FrameCount();
    }
    // Inside a fixed step DeltaTime gives the fixed step, 0.02, and not the frame's scaled delta
    // that Update reads.
    void FixedUpdate() override { fixedDelta = Time::DeltaTime(); }
};

TEST_F(FrameLoopTest, ClocksAdvanceByScaledUnscaledAndRealTime) {
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    auto reader = GameObject::Create("clock")->AddComponent<ClockReader>();
    FrameLoop::Step(0.5);
    Time::SetTimeScale(0.5f);
    // The second argument is the real time passed, apart from the frame's delta. Game time becomes
    // 0.5 + 0.5 * 0.5 = 0.75, unscaled time 0.5 + 0.5 = 1.0 and real time 0.5 + 2.0 = 2.5.
    FrameLoop::Step(0.5, 2.0);
    EXPECT_EQ(reader->frame, 2);
    EXPECT_FLOAT_EQ(reader->delta, 0.25f);
    EXPECT_FLOAT_EQ(reader->unscaledDelta, 0.5f);
    EXPECT_FLOAT_EQ(reader->gameTime, 0.75f);
    EXPECT_FLOAT_EQ(reader->unscaled, 1.0f);
    EXPECT_FLOAT_EQ(reader->real, 2.5f);
    EXPECT_FLOAT_EQ(reader->fixedDelta, 0.02f);

    // A negative scale is refused: the earlier 0.5 stays and one error is logged.
    Time::SetTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_EQ(log->Count(LogType::Error), 1u);
}

TEST_F(FrameLoopTest, FocusAndPauseChangesReachActiveEnabledBehavioursOnTheNextFrame) {
    auto awake = MakeProbe("on");
    auto disabled = MakeProbe("off");
    disabled->SetEnabled(false);
    auto asleep = MakeProbe("asleep");
    asleep->GetGameObject()->SetActive(false);
    Journal().clear();

    FrameLoop::SetFocus(false);
    FrameLoop::SetPause(true);
    FrameLoop::SetFocus(false); // no change: nothing more
    EXPECT_TRUE(Journal().empty()) << "delivered by the frame loop, not by the call";
    EXPECT_TRUE(FrameLoop::HasFocus());
    Frame();
    // The filter on the closing bracket picks out the focus and pause entries, which carry an
    // argument. Their order is the order of the requests, as the reversed pair further down
    // confirms.
    EXPECT_EQ(JournalOf(")"), (std::vector<std::string>{"on:Focus(false)", "on:Pause(true)"}));
    EXPECT_FALSE(FrameLoop::HasFocus());
    EXPECT_TRUE(FrameLoop::IsPaused());
    EXPECT_LT(IndexOf("on:Pause(true)"), IndexOf("on:Start")) << "before the frame's Start step";

    Journal().clear();
    FrameLoop::SetPause(false);
    FrameLoop::SetFocus(true);
    Frame();
    EXPECT_EQ(JournalOf(")"), (std::vector<std::string>{"on:Pause(false)", "on:Focus(true)"}));
}

class PreUpdateWatcher : public Behaviour {
public:
    void Update() override { Journal().push_back("Update"); }
};

TEST_F(FrameLoopTest, PreUpdateHookRunsOncePerFrameBeforeUpdate) {
    GameObject::Create("w")->AddComponent<PreUpdateWatcher>();
    FrameLoop::OnPreUpdate().Subscribe([] { Journal().push_back("PreUpdate"); });
    Frames(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"PreUpdate", "Update", "PreUpdate", "Update"}));
}

TEST_F(FrameLoopTest, QuitCallsOnApplicationQuitThenDestroysEverything) {
    Application::SetIsPlaying(true);
    auto probe = MakeProbe("p");
    auto kept = MakeProbe("kept");
    Object::DontDestroyOnLoad(kept);
    Frame();
    Journal().clear();
    FrameLoop::Quit();
    // Both probes hear of the quit before either is destroyed, so a quit handler can still reach
    // other objects. An object kept across scene loads goes too.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p:Quit", "kept:Quit", "p:OnDisable", "p:OnDestroy",
                                                   "kept:OnDisable", "kept:OnDestroy"}));
    EXPECT_EQ(probe, nullptr);
    EXPECT_EQ(kept, nullptr);
    EXPECT_FALSE(Application::IsPlaying());
    EXPECT_TRUE(FrameLoop::HasQuit());
    FrameLoop::Quit();
    EXPECT_EQ(CountOf("p:Quit"), 1);
}

class Quitter : public Behaviour {
public:
    int updates = 0;
    bool wasPlaying = false;
    void Update() override {
        wasPlaying = Application::IsPlaying();
        if (++updates == 3) Application::Quit();
    }
    void OnApplicationQuit() override { Journal().push_back("quit"); }
};

TEST_F(FrameLoopTest, RunGoesUntilTheApplicationQuits) {
    Application::SetTargetFrameRate(1000);
    auto quitter = GameObject::Create("q")->AddComponent<Quitter>();
    Ref<Quitter> watched = quitter;
    bool wasPlaying = false;
    // The hook copies the flag out while the quitter still exists, because quitting destroys it.
    // It runs before Update, so it sees the value from the frame before; the check for null covers
    // the time after the object is gone.
    FrameLoop::OnPreUpdate().Subscribe([&] { wasPlaying = quitter && quitter->wasPlaying; });
    // The third update asks to quit and that frame still counts, so Run returns 3 long before its
    // limit of 100.
    EXPECT_EQ(FrameLoop::Run(100), 3);
    EXPECT_TRUE(wasPlaying);
    EXPECT_EQ(Journal(), std::vector<std::string>{"quit"});
    EXPECT_EQ(watched, nullptr);
    EXPECT_FALSE(Application::IsPlaying());
}

TEST_F(FrameLoopTest, RunStopsAfterItsFrameCount) {
    Application::SetTargetFrameRate(1000);
    auto probe = MakeProbe("p");
    EXPECT_EQ(FrameLoop::Run(4), 4);
    EXPECT_EQ(probe->updates, 4);
    EXPECT_EQ(Time::FrameCount(), 4);
    EXPECT_GT(Time::RealtimeSinceStartup(), 0.0f);
}

TEST_F(FrameLoopTest, ResetForTestsStartsAfresh) {
    SceneManager::RegisterScene("S", [](Scene&) {});
    auto probe = MakeProbe("p");
    Frames(3);
    FrameLoop::ResetForTests();
    EXPECT_EQ(probe, nullptr);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(SceneManager::SceneCountInBuildSettings(), 0);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Untitled");
    EXPECT_EQ(SceneManager::GetActiveScene().RootCount(), 0u);
    EXPECT_EQ(CountOf("p:OnDestroy"), 0) << "no callbacks";
}

} // namespace
