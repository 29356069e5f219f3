#include "engine/animation/Animator.h"
#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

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

    animator->Rebind();
    EXPECT_FALSE(animator->GetBool("open"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    using K = AnimatorCall::Kind;
    const auto& calls = animator->Calls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].kind, K::SetBool);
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
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(3).name, "");
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "");
}

} // namespace
