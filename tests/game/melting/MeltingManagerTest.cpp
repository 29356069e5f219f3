/*
 * Drives the melting station frame by frame and checks that only a pointer held off the interface
 * adds melting time. That time over the duration gives the ratio the bowl animation is put at, and
 * reaching the end sets `_molded`. The routine then still waits for the release before it is done.
 * Pointer and key calls are followed by a frame step before their effect is checked, and the
 * fixture's stations carry the state between steps.
 */
#include "tests/game/molding/MeltAndMoldFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using GemType = Tirvane::RockGenerator::GemType;

class MeltingManagerTest : public GameTests::MeltAndMoldFixture {
protected:
    // Inits both stations on a new gem and starts melting.
    Engine::Routine Start() {
        gem = Gem(GemType::HEART);
        InitBoth(gem);
        auto routine = s.melting->StartStuff();
        s.melting->StartCoroutine(routine);
        return routine;
    }
    // Holds off the interface for `frames` frames (the press frame included), then lets go in the next one.
    static void Hold(int frames) {
        // The extra step lets the station see the release, so the next press counts as a new one.
        // It adds no time: Hold(30) melts 30/60 = 0.5 s.
        PressAtScreen(kOffUi);
        StepFrames(frames);
        Release();
        StepFrame();
    }
    // One flag per ingot in metal order, so comparing the whole list also catches an ingot left
    // showing from the metal before.
    std::vector<bool> ShownIngots() const {
        std::vector<bool> shown;
        for (const auto& ingot : s.melting->_ingotsSceneObjects) shown.push_back(ingot->ActiveSelf());
        return shown;
    }

    Engine::Ref<Engine::GameObject> gem;
};

TEST_F(MeltingManagerTest, HoldingTwoSecondsInTwoGoesEndsOnTheLastHeldFrameAndTheBowlFollowsEachFrame) {
    // The frame counts below rest on this duration, so the test stops here if it differs.
    ASSERT_EQ(s.melting->_duration, 2.0f);
    const auto routine = Start();
    EXPECT_EQ(tip->_tipField->Term(), "Melt the ingots");
    EXPECT_TRUE(tip->_phases[3]->ActiveSelf());
    EXPECT_EQ(s.melting->_bowlAnimator->Speed(), 0.0f);

    // Summed frame by frame rather than as i / 60, to gather the same rounding as the station.
    // After 72 frames it is 1.2 s, which over 2 s gives the 0.6 below.
    float elapsed = 0.0f;
    const float frame = static_cast<float>(kStationFrame);
    PressAtScreen(kOffUi);
    for (int i = 0; i < 72; ++i) {
        StepFrame();
        elapsed += frame;
        ASSERT_FLOAT_EQ(BowlTime(*s.melting->_bowlAnimator, "RingMelt"), elapsed / 2.0f) << "frame " << i;
    }
    Release();
    StepFrame();
    EXPECT_NEAR(s.melting->_currentRatio, 0.6f, 1e-5f);
    StepFrames(30);
    EXPECT_NEAR(BowlTime(*s.melting->_bowlAnimator, "RingMelt"), 0.6f, 1e-5f) << "released, the bowl waits";
    EXPECT_FALSE(s.melting->_molded);

    PressAtScreen(kOffUi);
    int held = 0;
    // The cap makes a station that never finishes fail on the count instead of hanging the run.
    while (!s.melting->_molded && held < 100) {
        StepFrame();
        ++held;
    }
    // 120 frame times of 1/60 s, added in single precision, come to 1.9999988 s: the ingots melt in the frame after.
    EXPECT_EQ(held, 49);
    EXPECT_TRUE(s.melting->_goodFx->IsPlaying());
    StepFrames(20);
    // `_molded` and the end of the routine are separate moments: with the pointer still down, 20
    // further frames must not finish it.
    EXPECT_FALSE(routine.IsDone()) << "waits for the release";
    EXPECT_TRUE(s.melting->_running);
    Release();
    StepFrame();
    EXPECT_TRUE(routine.IsDone());
    EXPECT_FALSE(s.melting->_running);
}

TEST_F(MeltingManagerTest, APressThatBeginsOnAMetalButtonMeltsNothingUntilAPressOffTheButtons) {
    const auto routine = Start();
    PressAtScreen(MetalButton(1));
    StepFrames(5);
    EXPECT_TRUE(s.melting->_overUi);
    // Sliding off clears `_overUi`, yet the 30 frames that follow add nothing: where the press
    // began decides for the whole hold.
    MoveToScreen(kOffUi);
    StepFrames(30);
    EXPECT_FALSE(s.melting->_overUi) << "slid off";
    EXPECT_EQ(s.melting->_elapsed, 0.0f);
    Release();
    StepFrame();
    EXPECT_EQ(s.melting->_elapsed, 0.0f);

    Hold(30);
    EXPECT_NEAR(s.melting->_elapsed, 0.5f, 1e-5f);
    EXPECT_FALSE(routine.IsDone());
}

TEST_F(MeltingManagerTest, ChangingTheMetalMidwayKeepsTheProgressAndTheLastMetalIsHandedOnAndPreselectedNextCraft) {
    auto routine = Start();
    EXPECT_EQ(s.melting->CurrentSelectedRingMaterial(), 0) << "the first craft";
    EXPECT_EQ(ShownIngots(), (std::vector<bool>{true, false, false, false}));
    Hold(60);
    // A tap on metal 2: the press over the button melts nothing, the click chooses.
    PressAtScreen(MetalButton(2));
    StepFrames(3);
    Release();
    s.metalButtons[2]->GetComponent<Engine::Button>()->Press();
    StepFrame();
    EXPECT_NEAR(s.melting->_elapsed, 1.0f, 1e-5f);
    EXPECT_EQ(s.melting->CurrentSelectedRingMaterial(), 2);
    EXPECT_EQ(ShownIngots(), (std::vector<bool>{false, false, true, false}));
    // The choice made at the melting station also reaches the moulding station, whose bowl,
    // surface and stream must match the metal.
    EXPECT_EQ(s.molding->_bowlMeshRenderer->SharedMaterial(), s.lavaMaterials[2]);
    EXPECT_EQ(s.molding->_planeMeshRenderer->SharedMaterial(), s.lavaMaterials[2]);
    EXPECT_EQ(s.molding->_pourLavaFx, s.molding->_poorLavaFxs[2]);

    // With the 60 frames before the tap this makes 121, the one past 120 being needed for the
    // rounding. It would fall short if changing metal lost any progress.
    Hold(61);
    ASSERT_TRUE(routine.IsDone());
    EXPECT_EQ(s.melting->CurrentSelectedRingMaterial(), 2);

    // The next craft starts over with metal 2 chosen and its button marked.
    routine = Start();
    EXPECT_EQ(s.melting->_elapsed, 0.0f);
    EXPECT_EQ(s.melting->_currentRatio, 0.0f);
    EXPECT_EQ(s.melting->CurrentSelectedRingMaterial(), 2);
    EXPECT_EQ(ShownIngots(), (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(s.metalButtons[2]->GetComponent<Engine::Toggle>()->IsOn());
    EXPECT_EQ(s.molding->_bowlMeshRenderer->SharedMaterial(), s.lavaMaterials[2]);
    for (const auto& stream : s.molding->_poorLavaFxs) EXPECT_FALSE(stream->IsPlaying());
}

TEST_F(MeltingManagerTest, SEndsTheMeltingAtOnce) {
    const auto routine = Start();
    PressS();
    StepFrames(2);
    EXPECT_TRUE(s.melting->_molded);
    EXPECT_TRUE(s.melting->_goodFx->IsPlaying());
    // Still zero, so S ends the melting without running the timer forward.
    EXPECT_EQ(s.melting->_elapsed, 0.0f);
    EXPECT_TRUE(routine.IsDone()) << "no pointer held";
}

TEST_F(MeltingManagerTest, TheGemGlidesToItsPlace) {
    const auto routine = Start();
    // Moved away after the start so that there is a distance to cover. No pointer is held, so the
    // glide does not depend on melting.
    gem->GetTransform()->SetPosition(Engine::Vector3(3.0f, 0.0f, 0.0f));
    StepFrames(120);
    EXPECT_TRUE(Near(gem->GetTransform()->Position(), s.melting->_rockAnchor->Position(), 1e-2f));
}

} // namespace
