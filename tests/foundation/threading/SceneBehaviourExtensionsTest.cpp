/*
 * These tests run actions on behalf of a component, after a delay or once a condition holds. Each
 * test creates a host component, hands it a recording action and steps frames of 0.25 s to see at
 * which clock time the action ran. Waiting work is tied to the host and ends when the host is
 * destroyed. The remaining tests cover the destroyed check and the lookup of a user interface
 * transform.
 */
#include "foundation/threading/SceneBehaviourExtensions.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "tests/foundation/threading/FrameFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace FoundationTests {
namespace {

using Dovix::Tools::Extensions::SceneBehaviourExtensions;

// A component without behaviour of its own; the extensions just need something to run on.
class Host : public Engine::Behaviour {};

class SceneBehaviourExtensionsTest : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        host = Engine::GameObject::Create("Host")->AddComponent<Host>();
    }

    Engine::Ref<Host> host;
    std::vector<double> ranAt;
    // Notes the scaled clock at the moment of the run, so the size gives the number of runs and
    // the entry gives the time.
    std::function<void()> Record() {
        return [this] { ranAt.push_back(Now()); };
    }
};

TEST_F(SceneBehaviourExtensionsTest, DelayOfZeroOrLessRunsInsideTheCall) {
    for (float delay : {0.0f, -1.0f}) {
        ranAt.clear();
        SceneBehaviourExtensions::ExecuteWithDelay(*host, delay, Record());
        EXPECT_EQ(ranAt.size(), 1u) << delay;
    }
}

TEST_F(SceneBehaviourExtensionsTest, DelayWaitsScaledOrRealSeconds) {
    struct Case {
        bool usesRealTime;
        float timeScale;
        std::optional<double> runsAt; // scaled clock when it runs; none: it never does
    };
    // One second takes four frames. At scale 1 the clock then reads 1.0; in real time at scale 0.5
    // it reads 0.5. At scale 0 the clock stands still, so a scaled delay never ends, while a real
    // one ends with the clock at 0.
    for (const Case& c : {Case{false, 1.0f, 1.0}, Case{true, 0.5f, 0.5}, Case{false, 0.0f, std::nullopt},
                          Case{true, 0.0f, 0.0}}) {
        // Each case needs the clock back at zero. The reset also clears the playing flag and the
        // scene, so both are set up again.
        ResetAll();
        Engine::Application::SetIsPlaying(true);
        host = Engine::GameObject::Create("Host")->AddComponent<Host>();
        ranAt.clear();
        Engine::Time::SetTimeScale(c.timeScale);
        SceneBehaviourExtensions::ExecuteWithDelay(*host, 1.0f, Record(), c.usesRealTime);
        EXPECT_TRUE(ranAt.empty());
        // Eight frames are two real seconds, twice the delay, so a second run would be noticed
        // too.
        Frames(8);
        if (c.runsAt) {
            ASSERT_EQ(ranAt.size(), 1u) << c.usesRealTime << " " << c.timeScale;
            EXPECT_DOUBLE_EQ(ranAt[0], *c.runsAt);
        } else {
            EXPECT_TRUE(ranAt.empty());
        }
    }
}

TEST_F(SceneBehaviourExtensionsTest, DelayedActionDiesWithItsComponent) {
    SceneBehaviourExtensions::ExecuteWithDelay(*host, 0.5f, Record());
    Engine::Object::Destroy(host);
    // Four frames cover 1.0 s, well past the delay of 0.5 s.
    Frames(4);
    EXPECT_TRUE(ranAt.empty());
}

TEST_F(SceneBehaviourExtensionsTest, WaitRunsAtOnceWhenTheConditionIsAlreadyTrue) {
    SceneBehaviourExtensions::Wait(*host, [] { return true; }, Record());
    EXPECT_EQ(ranAt.size(), 1u);
}

TEST_F(SceneBehaviourExtensionsTest, WaitChecksOnceAFrameUntilTheConditionHolds) {
    int checks = 0;
    // The first check is made inside the call, the second in frame 1 and the third in frame 2,
    // when the clock reads 0.5.
    SceneBehaviourExtensions::Wait(*host, [&] { return ++checks == 3; }, Record());
    EXPECT_EQ(checks, 1);
    Frame();
    EXPECT_TRUE(ranAt.empty());
    Frame();
    ASSERT_EQ(ranAt.size(), 1u);
    EXPECT_DOUBLE_EQ(ranAt[0], 0.5);
    Frames(2);
    // The condition is not evaluated again after it has held, which matters when it has side
    // effects, as here.
    EXPECT_EQ(checks, 3);
}

TEST_F(SceneBehaviourExtensionsTest, IsDestroyedFollowsTheComponentAndItsObject) {
    // A null reference counts as destroyed, so callers need no separate null check.
    EXPECT_TRUE(SceneBehaviourExtensions::IsDestroyed(nullptr));
    EXPECT_FALSE(SceneBehaviourExtensions::IsDestroyed(host));
    SceneBehaviourExtensions::ForceDestroy(*host, Engine::Ref<Engine::GameObject>(host->GetGameObject()));
    EXPECT_FALSE(SceneBehaviourExtensions::IsDestroyed(host)) << "destroyed at the end of the frame";
    Frame();
    EXPECT_TRUE(SceneBehaviourExtensions::IsDestroyed(host));
}

TEST_F(SceneBehaviourExtensionsTest, RectTransformOnlyForUserInterfaceObjects) {
    EXPECT_EQ(SceneBehaviourExtensions::GetRectTransform(*host), nullptr);
    auto rect = host->GetGameObject()->AddComponent<Engine::RectTransform>();
    EXPECT_EQ(SceneBehaviourExtensions::GetRectTransform(*host), rect);
}

} // namespace
} // namespace FoundationTests
