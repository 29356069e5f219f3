#include "foundation/tools/GameTimer.h"

#include "engine/scene/Time.h"
#include "tests/foundation/threading/FrameFixture.h"

#include <gtest/gtest.h>

namespace FoundationTests {
namespace {

using Vorbex::Tools::Plexa::GameTimer;

class GameTimerTest : public FrameFixture {
protected:
    // Steps to `time` real seconds; a focus change asked for now arrives in the frame that reaches it.
    static void RealUntil(double time) {
        while (Engine::Time::RealtimeSinceStartupAsDouble() + 1e-9 < time) Frame();
    }
    static void FocusAt(double time, bool hasFocus) {
        RealUntil(time - kFrame);
        Engine::FrameLoop::SetFocus(hasFocus);
        Frame();
    }
};

TEST_F(GameTimerTest, TimeWithoutFocusIsLeftOut) {
    EXPECT_FLOAT_EQ(GameTimer::GetTime(), 0);
    FocusAt(10, false);
    FocusAt(15, true);
    RealUntil(20);
    EXPECT_FLOAT_EQ(GameTimer::GetTime(), 15);

    // The handler stays armed.
    FocusAt(22, false);
    FocusAt(24, true);
    RealUntil(30);
    EXPECT_FLOAT_EQ(GameTimer::GetTime(), 23);
}

// A gain with no loss before it used to subtract the whole time since start-up, sending the clock back to 0.
TEST_F(GameTimerTest, AGainWithoutALossSubtractsNothing) {
    RealUntil(8);
    EXPECT_FLOAT_EQ(GameTimer::GetTime(), 8);
    GameTimer::OnAppFocus(true);
    EXPECT_FLOAT_EQ(GameTimer::GetTime(), 8);
}

TEST_F(GameTimerTest, ArmedWhileOutOfFocusCountsFromItsArming) {
    FocusAt(10, false);
    RealUntil(12);
    EXPECT_FLOAT_EQ(GameTimer::GetTime(), 12);
    FocusAt(15, true);
    EXPECT_FLOAT_EQ(GameTimer::GetTime(), 12);
    RealUntil(20);
    EXPECT_FLOAT_EQ(GameTimer::GetTime(), 17);
}

} // namespace
} // namespace FoundationTests
