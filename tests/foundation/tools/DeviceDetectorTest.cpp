/*
 * These tests classify a device as phone or tablet from its screen and check a random yes-or-no
 * helper. The screen diagonal in inches decides the type, and the answer is kept after the first
 * request. The random test replays a seeded sequence to compare each answer with the draw behind
 * it.
 */
#include "foundation/tools/DeviceDetector.h"
#include "foundation/tools/RandomUtils.h"

#include "engine/math/Random.h"
#include "engine/settings/Screen.h"
#include "tests/foundation/threading/FrameFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace FoundationTests {
namespace {

using Vorbex::Tools::DEVICE_TYPE;
using Vorbex::Tools::DeviceDetector;
using Vorbex::Tools::Class::RandomUtils;

class DeviceDetectorTest : public FrameFixture {};

TEST_F(DeviceDetectorTest, TabletOnlyAboveSixAndAHalfInches) {
    struct Case {
        int width, height;
        float dpi;
        DEVICE_TYPE expected;
    };
    // The diagonal is the root of width² + height², divided by the dpi. For 5 x 12 at 2 dpi that
    // is 13 / 2 = 6.5, and the limit itself still counts as a phone.
    for (const Case& c : {Case{1080, 2340, 420, DEVICE_TYPE::PHONE},  // about 6.14 in
                          Case{1080, 2340, 300, DEVICE_TYPE::TABLET}, // about 8.6 in
                          Case{5, 12, 2, DEVICE_TYPE::PHONE}}) {      // exactly 6.5 in
        // Without this the stored answer of the previous case would be returned.
        DeviceDetector::ResetForTests();
        Engine::Screen::SetWidth(c.width);
        Engine::Screen::SetHeight(c.height);
        Engine::Screen::SetDpi(c.dpi);
        EXPECT_EQ(DeviceDetector::GetDeviceType(), c.expected) << c.width << "x" << c.height << "@" << c.dpi;
        EXPECT_EQ(DeviceDetector::GetDeviceTypeWithoutEditor(), c.expected);
    }
}

TEST_F(DeviceDetectorTest, ComputedOncePerProcess) {
    Engine::Screen::SetDpi(300);
    EXPECT_EQ(DeviceDetector::GetAndroidDeviceType(), DEVICE_TYPE::TABLET);
    // The new density is ignored because the type was already stored by the call above, which also
    // shows that both methods share one result.
    Engine::Screen::SetDpi(420);
    EXPECT_EQ(DeviceDetector::GetDeviceType(), DEVICE_TYPE::TABLET);
}

TEST_F(DeviceDetectorTest, RandomBoolIsTrueWhenTheRateReachesTheDraw) {
    Engine::Random::InitState(11);
    std::vector<float> draws;
    for (int i = 0; i < 200; ++i) draws.push_back(Engine::Random::Value());
    for (float rate : {0.0f, 0.3f, 1.0f}) {
        // The same seed repeats the recorded draws, so each call must use up exactly one of them
        // for the comparison to stay in step.
        Engine::Random::InitState(11);
        for (float draw : draws) EXPECT_EQ(RandomUtils::RandomBool(rate), rate >= draw) << rate;
    }
    EXPECT_TRUE(RandomUtils::RandomBool(1));
}

} // namespace
} // namespace FoundationTests
