/*
 * Drives an Animator frame by frame through the frame loop and checks its state times, parameters,
 * call records, clip events and clip overrides. The base fixture resets the loop and captures the
 * log before each test, so time moves only when a test calls Step and warnings can be read back.
 * The derived fixture adds a controller that maps state names to shared clips and binds handlers
 * that append to one list, which shows the order in which events fired. Play selects a state, Step
 * advances its normalized time, and events passed on the way are dispatched during that step.
 */
#include "engine/animation/AnimationController.h"
#include "engine/animation/Animator.h"
#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Engine;

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTests();
        log = Log::CaptureForTests();
        animator = GameObject::Create("animated")->AddComponent<Animator>();
    }
    void TearDown() override {
        FrameLoop::ResetForTests();
        Log::ResetForTests();
    }
    std::shared_ptr<CaptureLogSink> log;
    Ref<Animator> animator;
};

// Normalized time grows by delta * speed / length. With a length of 2, half a second adds 0.25; at
// speed 2 the same half second adds 0.5, giving 0.75.
TEST_F(AnimatorTest, StatesAdvanceWithScaledTimeSpeedAndLength) {
    animator->SetStateLength("Win", 2.0f);
    animator->Play("Win", 0, 0.0f);
    FrameLoop::Step(0.5);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    animator->SetSpeed(2.0f);
    FrameLoop::Step(0.5);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    const auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Win"));
    EXPECT_FLOAT_EQ(info.length, 2.0f);

    // Playing the same state again keeps its time unless a time is given.
    animator->Play("Win");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    // The new state is current at once with its time at zero; the 0.2 fade does not delay the
    // switch.
    animator->CrossFade("Idle", 0.2f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, ParametersAndRequestsAreRecorded) {
    animator->SetDefaultState(0, "Idle");
    animator->SetBool("open", true);
    animator->SetInteger("count", 3);
    animator->SetFloat("blend", 0.5f);
    animator->SetTrigger("hit");
    animator->Play("Open", 0, 0.5f);
    EXPECT_TRUE(animator->GetBool("open"));
    EXPECT_EQ(animator->GetInteger("count"), 3);
    EXPECT_TRUE(animator->IsTriggerSet("hit"));

    // Rebind clears the parameters and returns the layer to its default state, which is why Idle
    // is current although Open was played last.
    animator->Rebind();
    EXPECT_FALSE(animator->GetBool("open"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    using K = AnimatorCall::Kind;
    const auto& calls = animator->Calls();
    // Six records for the four setters, Play and Rebind. SetDefaultState and the getters leave
    // none, so the indices below follow the order of the remaining calls.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].kind, K::SetBool);
    // The record keeps an integer parameter as a float, so 3 is read back as 3.0f.
    EXPECT_EQ(calls[1].value, 3.0f);
    EXPECT_EQ(calls[3].kind, K::SetTrigger);
    EXPECT_EQ(calls[4].kind, K::Play);
    EXPECT_EQ(calls[4].name, "Open");
    EXPECT_EQ(calls[4].time, 0.5f);
    EXPECT_EQ(calls[5].kind, K::Rebind);
}

TEST_F(AnimatorTest, InvalidLayersAreLoggedAndIgnored) {
    animator->Play("Win", 3, 0.0f);
    EXPECT_TRUE(log->Contains(LogType::Warning, "Invalid Layer Index '3'"));
    // Reading a layer that does not exist gives an info with an empty name instead of throwing.
    // Layer 0 is empty too, since the rejected Play did not fall back to it and no default state
    // was set.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(3).name, "");
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "");
}

TEST_F(AnimatorTest, ParameterIdsAreStableAndReachTheSameParametersAsNames) {
    // Ids are saved with nothing, but scenes and code computed in another run must agree on them.
    EXPECT_EQ(Animator::StringToHash("show"), -1454906820);
    EXPECT_EQ(Animator::StringToHash("next"), 1555467752);
    // The id depends on the characters and not on the string object, and it is case-sensitive.
    EXPECT_EQ(Animator::StringToHash("show"), Animator::StringToHash(std::string("sho") + "w"));
    EXPECT_NE(Animator::StringToHash("show"), Animator::StringToHash("Show"));

    const std::int32_t show = Animator::StringToHash("show");
    // Each parameter is written through one form and read through the other, so an id and its name
    // must resolve to a single entry and not to two separate ones.
    animator->SetBool(show, true);
    animator->SetFloat("speed", 2.0f);
    animator->SetTrigger(Animator::StringToHash("next"));
    animator->SetInteger(Animator::StringToHash("level"), 4);
    EXPECT_TRUE(animator->GetBool("show"));
    EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("speed")), 2.0f);
    EXPECT_TRUE(animator->IsTriggerSet("next"));
    EXPECT_EQ(animator->GetInteger("level"), 4);
    animator->ResetTrigger(Animator::StringToHash("next"));
    EXPECT_FALSE(animator->IsTriggerSet("next"));

    const auto& calls = animator->Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, AnimatorCall::Kind::SetBool);
    // The call was made with the id alone, yet its record carries the name as well as the id.
    EXPECT_EQ(calls[0].name, "show");
    EXPECT_EQ(calls[0].id, show);
    EXPECT_EQ(calls[4].kind, AnimatorCall::Kind::ResetTrigger);
    EXPECT_EQ(calls[4].name, "next");
}

class AnimatorClipTest : public AnimatorTest {
protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        levelUp = std::make_shared<AnimationClip>("LevelUp", 2.0f);
        // Event times are normalized, so on this two second clip 0.75 is reached at 1.5 seconds
        // and 0.5 at 1 second. The later event is added first so that the tests can tell time
        // order from insertion order.
        levelUp->AddEvent({0.75f, "PlayFx"});
        levelUp->AddEvent({0.5f, "Swap"});
        idle = std::make_shared<AnimationClip>("Idle", 1.0f);
        controller = std::make_shared<AnimationController>("Unit");
        controller->SetStateClip("level_up", levelUp);
        controller->SetStateClip("idle", idle);
        // Two states share one clip, which lets the override test distinguish pairs per clip from
        // pairs per state.
        controller->SetStateClip("idle_again", idle);
        animator->SetController(controller);
        animator->BindEvent("Swap", [this] { fired.push_back("Swap"); });
        animator->BindEvent("PlayFx", [this] { fired.push_back("PlayFx"); });
    }
    std::shared_ptr<AnimationClip> levelUp;
    std::shared_ptr<AnimationClip> idle;
    std::shared_ptr<AnimationController> controller;
    std::vector<std::string> fired;
};

TEST_F(AnimatorClipTest, CurrentClipInfoFollowsTheStateAndItsLength) {
    EXPECT_TRUE(animator->GetCurrentAnimatorClipInfo(0).empty());
    animator->Play("level_up", 0, 0.0f);
    const auto infos = animator->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].clip, levelUp);
    // The length comes from the state's clip; no SetStateLength call is made here.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 2.0f);
    FrameLoop::Step(0.5);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    // A state without a clip can still be played. It reports no clip info, as does a layer that
    // does not exist.
    animator->Play("no_clip", 0, 0.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorClipInfo(0).empty());
    EXPECT_TRUE(animator->GetCurrentAnimatorClipInfo(5).empty());
}

TEST_F(AnimatorClipTest, EventsFireOnceAsTheTimePassesThemAndAgainOnAReplay) {
    animator->Play("level_up", 0, 0.0f);
    FrameLoop::Step(0.9); // 0.45
    EXPECT_TRUE(fired.empty());
    FrameLoop::Step(0.2); // 0.55
    EXPECT_EQ(fired, (std::vector<std::string>{"Swap"}));
    FrameLoop::Step(2.0); // 1.55: past the end, the clip does not loop
    EXPECT_EQ(fired, (std::vector<std::string>{"Swap", "PlayFx"}));
    FrameLoop::Step(2.0);
    EXPECT_EQ(fired.size(), 2u);

    // A replay from the start passes both again, in time order within one frame.
    fired.clear();
    animator->Play("level_up", 0, 0.0f);
    // 1.6 seconds reach 0.8, past both events in a single step; Swap at 0.5 must come before
    // PlayFx at 0.75.
    FrameLoop::Step(1.6);
    EXPECT_EQ(fired, (std::vector<std::string>{"Swap", "PlayFx"}));
}

TEST_F(AnimatorClipTest, LoopingClipsRepeatTheirEventsAndUnboundNamesAreLogged) {
    idle->SetLooping(true);
    idle->AddEvent({0.0f, "Tick"});
    int ticks = 0;
    animator->BindEvent("Tick", [&ticks] { ++ticks; });
    animator->Play("idle", 0, 0.0f);
    FrameLoop::Step(0.5); // the event at the entry time fires
    EXPECT_EQ(ticks, 1);
    FrameLoop::Step(2.0); // 2.5: loops at 1 and 2
    EXPECT_EQ(ticks, 3);

    // The clip is shared with the controller, so an event added after setup still counts. Stepping
    // 0.4 seconds reaches 0.2, which passes this event at 0.1 but not Swap at 0.5.
    levelUp->AddEvent({0.1f, "Missing"});
    animator->Play("level_up", 0, 0.0f);
    FrameLoop::Step(0.4);
    EXPECT_TRUE(log->Contains(LogType::Warning, "Animation event 'Missing' has no function bound"));
}

TEST_F(AnimatorClipTest, AnOverrideControllerReplacesClipsByPairs) {
    auto overrides = std::make_shared<AnimationOverrideController>(controller);
    std::vector<AnimationOverrideController::ClipPair> pairs;
    overrides->GetOverrides(pairs);
    // One pair per distinct clip of the base, none replaced yet.
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].first, levelUp);
    EXPECT_EQ(pairs[1].first, idle);
    EXPECT_EQ(pairs[0].second, nullptr);

    const auto dance = std::make_shared<AnimationClip>("Dance", 4.0f);
    // The pairs are bound by reference because the replacement has to be written into the vector
    // that is handed back.
    for (auto& [original, replacement] : pairs)
        if (original->Name() == "Idle") replacement = dance;
    overrides->ApplyOverrides(pairs);
    // Counts calls to ApplyOverrides, not pairs: two pairs went in, one of them with a null
    // replacement.
    EXPECT_EQ(overrides->ApplyCount(), 1u);

    animator->SetController(overrides);
    // Only the clip was replaced, so both states that use it change. This one now plays Dance with
    // its length of 4, while level_up, whose replacement is null, keeps the base clip.
    animator->Play("idle_again", 0, 0.0f);
    ASSERT_EQ(animator->GetCurrentAnimatorClipInfo(0).size(), 1u);
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0)[0].clip, dance);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 4.0f);
    EXPECT_EQ(overrides->ClipOf("level_up"), levelUp);

    overrides->GetOverrides(pairs);
    EXPECT_EQ(pairs[1].second, dance);
    // A pair of a clip the base does not play is ignored; a null replacement restores the base clip.
    overrides->ApplyOverrides({{std::make_shared<AnimationClip>("Idle", 1.0f), dance}, {idle, nullptr}});
    EXPECT_EQ(overrides->ClipOf("idle"), idle);
    EXPECT_EQ(overrides->ClipOf("level_up"), levelUp);
}

} // namespace
