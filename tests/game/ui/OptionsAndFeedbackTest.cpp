/*
 * Covers two small UI components: an options panel whose toggle flips an animator flag, and a set
 * of feedback buttons that prepare the haptics but play nothing. The haptic fixture supplies the
 * counters that the second test reads.
 */
#include "game/ui/FeedbackBehaviour.h"
#include "game/ui/OptionsSettings.h"

#include "engine/animation/Animator.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "tests/game/haptics/HapticFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class OptionsAndFeedbackTest : public TestSupport::HapticFixture {
protected:
    void SetUp() override {
        HapticFixture::SetUp();
        Engine::FrameLoop::ResetForTests();
    }
    // Undoes SetUp in reverse, so the frame loop is reset while the haptic fixture is still in
    // place.
    void TearDown() override {
        Engine::FrameLoop::ResetForTests();
        HapticFixture::TearDown();
    }
};

TEST_F(OptionsAndFeedbackTest, ToggleOpensAndClosesThePanel) {
    auto panel = Engine::GameObject::Create("options");
    auto options = panel->AddComponent<Tirvane::OptionsSettings>();
    options->_animator = panel->AddComponent<Engine::Animator>();
    options->Toggle();
    EXPECT_TRUE(options->_animator->GetBool("show"));
    options->Toggle();
    EXPECT_FALSE(options->_animator->GetBool("show"));
}

TEST_F(OptionsAndFeedbackTest, FeedbackButtonsSetTheHapticsUpAndVibrateNothing) {
    auto buttons = Engine::GameObject::Create("feedback")->AddComponent<FeedbackBehaviour>();
    // std::function turns each member pointer into a plain call on the component, so one loop can
    // press the whole row.
    const std::function<void(FeedbackBehaviour&)> presses[] = {
        &FeedbackBehaviour::FeedbackSelectionChange, &FeedbackBehaviour::FeedbackLight,
        &FeedbackBehaviour::FeedbackMedium,          &FeedbackBehaviour::FeedbackHard,
        &FeedbackBehaviour::FeedbackSucess,          &FeedbackBehaviour::FeedbackWarning,
        &FeedbackBehaviour::FeedbackFailure,         &FeedbackBehaviour::FeedbackNone,
    };
    for (const auto& press : presses) press(*buttons);
    // Eight presses still leave one set-up, so the preparation must not be repeated per press.
    EXPECT_EQ(SetUpCount(), 1u);
    EXPECT_TRUE(Vibrations().empty());
}

} // namespace
