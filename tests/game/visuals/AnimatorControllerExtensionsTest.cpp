/*
 * Tests the helpers that report when an animator's clip has ended and those that swap clips in an
 * override controller. The fixture builds an animator on a controller with two states, one holding
 * a 1 s clip and one a 0.5 s clip. The callback tests switch states, advance game time in 0.05 s
 * steps and watch one shared counter. The replacement test runs no frames: after each change it
 * asks which clip a state now resolves to.
 */
#include "game/visuals/AnimatorControllerExtensions.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationController.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "tests/support/FrameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Clip = std::shared_ptr<Engine::AnimationClip>;

Clip MakeClip(std::string name, float length) { return std::make_shared<Engine::AnimationClip>(std::move(name), length); }

class AnimatorControllerExtensionsTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        controller = std::make_shared<Engine::AnimationController>("unit");
        controller->SetStateClip("open", open);
        controller->SetStateClip("bump", bump);
        animator = Engine::GameObject::Create("unit")->AddComponent<Engine::Animator>();
        animator->SetController(controller);
    }
    // Steps until `seconds` of game time have passed.
    static void Run(float seconds) {
        // The tolerance absorbs rounding in t. Run(0.4f) makes 8 steps, while a sum landing just
        // below 0.4 would otherwise add a ninth.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) Engine::FrameLoop::Step(0.05);
    }

    Clip open = MakeClip("Open", 1.0f);
    Clip bump = MakeClip("Bump", 0.5f);
    std::shared_ptr<Engine::AnimationController> controller;
    Engine::Ref<Engine::Animator> animator;
    int calls = 0;
};

TEST_F(AnimatorControllerExtensionsTest, NextClipFinishedWaitsForAnotherClipAndItsFullLength) {
    animator->Play("open");
    AnimatorControllerExtensions::OnNextClipFinished(animator, [this] { ++calls; });
    Run(1.5f);
    EXPECT_EQ(calls, 0); // the same clip, even past its length
    animator->Play("empty"); // a state without a clip is not the next clip
    Run(1.0f);
    EXPECT_EQ(calls, 0);
    animator->Play("bump");
    Run(0.4f);
    EXPECT_EQ(calls, 0);
    // Bump has now played for 0.4 + 0.3 = 0.7 s, past its 0.5 s length, so the callback is due.
    Run(0.3f);
    EXPECT_EQ(calls, 1);
    // A further change of clip must not raise the count again, because each registration fires
    // once.
    animator->Play("open");
    Run(2.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimatorControllerExtensionsTest, NothingIsCalledWithoutAClipPlaying) {
    animator->Play("empty");
    // Both calls come while the state has no clip, so they are dropped rather than kept until bump
    // starts.
    AnimatorControllerExtensions::OnNextClipFinished(animator, 0, [this] { ++calls; });
    AnimatorControllerExtensions::OnClipFinished(animator, [this] { ++calls; });
    animator->Play("bump");
    Run(2.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(AnimatorControllerExtensions::GetCurrentClipInfo(*animator, 3).has_value());

    // Bump has already run for 2 s, four times its length, yet the call waits about 0.5 s from
    // here: silent at 0.4 s, fired by 0.6 s.
    AnimatorControllerExtensions::OnClipFinished(animator, [this] { ++calls; });
    Run(0.4f);
    EXPECT_EQ(calls, 0);
    Run(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(AnimatorControllerExtensions::GetCurrentClipInfo(*animator, 0)->clip, bump);
}

TEST_F(AnimatorControllerExtensionsTest, ReplacementsGoByTheBaseClipsName) {
    const auto idle = MakeClip("Idle", 2.0f);
    controller->SetStateClip("idle", idle);
    const auto aoc = AnimatorControllerExtensions::GetOverrideController(controller);
    ASSERT_EQ(aoc->Base(), controller);

    const auto gold = MakeClip("GoldOpen", 1.0f);
    // Replacements are keyed by the base clip's name, "Open", while ClipOf takes the state's name,
    // "open".
    AnimatorControllerExtensions::ReplaceAnimationBy(*aoc, "Open", gold);
    AnimatorControllerExtensions::ReplaceAnimationBy(*aoc, "Missing", MakeClip("Lost", 1.0f));
    EXPECT_EQ(aoc->ClipOf("open"), gold);
    EXPECT_EQ(aoc->ClipOf("bump"), bump);

    const auto still = MakeClip("Still", 1.0f);
    AnimatorControllerExtensions::ReplaceAllAnimationsBy(*aoc, still);
    for (const char* state : {"open", "bump", "idle"}) EXPECT_EQ(aoc->ClipOf(state), still) << state;

    const auto shake = MakeClip("Shake", 0.3f);
    // A null entry brings back the base clip, an unknown name is ignored, and a clip the list
    // leaves out keeps its earlier replacement.
    AnimatorControllerExtensions::ReplaceAllAnimationsBy(*aoc, {{"Bump", shake}, {"Idle", nullptr}, {"None", shake}});
    EXPECT_EQ(aoc->ClipOf("open"), still);
    EXPECT_EQ(aoc->ClipOf("bump"), shake);
    EXPECT_EQ(aoc->ClipOf("idle"), idle);

    AnimatorControllerExtensions::AnimationClipOverrides overrides(aoc->OverridesCount());
    aoc->GetOverrides(overrides);
    EXPECT_EQ(overrides.Get("Bump"), shake);
    EXPECT_EQ(overrides.Get("Idle"), nullptr);
    EXPECT_EQ(overrides.Get("Nothing"), nullptr);
    overrides.Set("Open", gold);
    // Setting an unknown name adds no entry, so the size stays at the three base clips.
    overrides.Set("Nothing", gold);
    aoc->ApplyOverrides(overrides);
    EXPECT_EQ(aoc->ClipOf("open"), gold);
    EXPECT_EQ(overrides.size(), 3u);
}

} // namespace
