/*
 * Checks that scripted input is queued and takes effect only when FrameLoop::Step runs a frame.
 * Each test resets the frame loop and Input, queues events, steps, and reads the state back; the
 * same resets at the end keep shared static state from reaching the next test. The first test
 * follows press, hold and release over several frames, the second the values that belong to one
 * frame.
 */
#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Engine;

// "D" down, "H" held, "U" up, "-" none, for the pointer then S.
std::string Frame() {
    // The step comes first because it applies the queued events; the queries below read the state
    // of that frame.
    FrameLoop::Step(0.02);
    std::string state;
    // Down and up are asked before held: GetMouseButton is also true in the frame of the press and
    // would hide the "D".
    state += Input::GetMouseButtonDown(0) ? "D" : Input::GetMouseButtonUp(0) ? "U" : Input::GetMouseButton(0) ? "H" : "-";
    state += Input::GetKeyDown(KeyCode::S) ? "D" : Input::GetKeyUp(KeyCode::S) ? "U" : Input::GetKey(KeyCode::S) ? "H" : "-";
    return state;
}

TEST(Input, ScriptedEventsTakeEffectOneStatePerFrame) {
    FrameLoop::ResetForTests();
    Input::ResetForTests();
    Input::PressPointer({10, 20});
    EXPECT_FALSE(Input::GetMouseButton(0)); // not before the next frame
    EXPECT_EQ(Frame(), "D-");
    EXPECT_EQ(Input::MousePosition(), Vector3(10, 20, 0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    Input::MovePointer({30, 40});
    Input::PressKey(KeyCode::S);
    EXPECT_EQ(Frame(), "HD");
    EXPECT_EQ(Input::PointerPosition(), Vector2(30, 40));
    // A release and a new press of the same button: one per frame; what was queued after the press keeps its
    // place behind it.
    Input::ReleasePointer();
    Input::PressPointer({50, 60});
    Input::MovePointer({70, 80});
    Input::ReleaseKey(KeyCode::S);
    // The release takes this frame, so everything queued from the new press on waits: the pointer
    // stays at (30, 40) and S is still held.
    EXPECT_EQ(Frame(), "UH");
    EXPECT_EQ(Input::MousePosition(), Vector3(30, 40, 0));
    EXPECT_EQ(Frame(), "DU");
    // The press at (50, 60) and the later move land in the same frame, and the move decides the
    // position.
    EXPECT_EQ(Input::MousePosition(), Vector3(70, 80, 0));
    EXPECT_EQ(Frame(), "H-");
    // Pressing what is held changes nothing.
    Input::PressPointer({1, 1});
    EXPECT_EQ(Frame(), "H-");
    FrameLoop::ResetForTests();
    Input::ResetForTests();
}

TEST(Input, SecondButtonMotionAndScrollAreTheirFrame) {
    FrameLoop::ResetForTests();
    Input::ResetForTests();
    Input::PressPointer({10, 20});
    Input::PressSecondButton();
    Input::Scroll(0.5f);
    Input::Scroll(0.25f);
    FrameLoop::Step(0.02);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(2));
    EXPECT_EQ(Input::PointerMotion(), Vector2(10, 20));
    // Scrolls queued for one frame add up: 0.5 + 0.25.
    EXPECT_FLOAT_EQ(Input::ScrollDelta(), 0.75f);

    Input::MovePointer({13, 16});
    Input::ReleaseSecondButton();
    FrameLoop::Step(0.02);
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // Motion is the change since the last frame: 13 − 10 = 3 and 16 − 20 = −4.
    EXPECT_EQ(Input::PointerMotion(), Vector2(3, -4));
    EXPECT_EQ(Input::ScrollDelta(), 0.0f);

    FrameLoop::Step(0.02);
    EXPECT_EQ(Input::PointerMotion(), Vector2(0, 0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    Input::ResetForTests();
    FrameLoop::ResetForTests();
}

} // namespace
