/*
 * Runs count-ups frame by frame and compares the full list of values their callbacks receive, then
 * checks the conversion and geometry helpers by direct calls. Starting a count-up passes nothing;
 * the values arrive as the fixture steps frames, and the expected lists show a step of 0.25
 * against a duration of 1. The callbacks write into locals captured by reference, so a count-up
 * has to end while those locals are alive.
 */
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/texture/Texture2D.h"
#include "foundation/easing/ValueExtension.h"
#include "foundation/errors/ArgumentOutOfRangeError.h"
#include "foundation/errors/FormatError.h"
#include "foundation/errors/OverflowError.h"
#include "tests/foundation/threading/FrameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Vorbex::Services::GameTools::EasingFunctions;
using Vorbex::Tools::Extensions::ValueExtension;

class CountUp : public FoundationTests::FrameFixture {};

struct IntCase {
    std::int32_t start;
    std::int32_t target;
    std::vector<std::int32_t> values;
};

TEST_F(CountUp, IntegersTruncateTowardZeroAndEndOnTheTarget) {
    // The quarter steps show the truncation: 0 to 10 passes 2.5 and 7.5, reported as 2 and 7, and
    // 0 to -10 passes -2.5, reported as -2 and not -3.
    const IntCase cases[] = {
        {0, 10, {0, 2, 5, 7, 10}},
        {10, 0, {10, 7, 5, 2, 0}},
        {0, -10, {0, -2, -5, -7, -10}},
        // The difference does not fit in 32 bits.
        {-2000000000, 2000000000, {-2000000000, -1000000000, 0, 1000000000, 2000000000}},
    };
    for (const auto& c : cases) {
        std::vector<std::int32_t> values;
        int finished = 0;
        ValueExtension::IncrementTo(
            c.start, c.target, 1.0f, [&](std::int32_t v) { values.push_back(v); }, [&] { ++finished; });
        EXPECT_TRUE(values.empty());  // nothing before the next frame
        // The first frame reports the start itself, so four frames reach only three quarters of
        // the way; the fifth lands on the target and calls the finish callback.
        Frames(4);
        EXPECT_EQ(finished, 0);
        Frame();
        EXPECT_EQ(values, c.values) << c.start << " to " << c.target;
        EXPECT_EQ(finished, 1);
        Frames(2);
        EXPECT_EQ(values.size(), c.values.size());
    }
}

TEST_F(CountUp, FloatsFollowTheEasingInRealTime) {
    Engine::Time::SetTimeScale(0.0f);  // real time: a paused game does not stop it
    std::vector<float> values;
    // The eased factor is the square of the elapsed share: 8 * 0.25 * 0.25 = 0.5, 8 * 0.5 * 0.5 =
    // 2 and 8 * 0.75 * 0.75 = 4.5. The sixth frame below adds no value.
    ValueExtension::IncrementTo(0.0f, 8.0f, 1.0f, [&](float v) { values.push_back(v); }, {},
                                EasingFunctions::QuadraticEaseIn);
    Frames(6);
    EXPECT_EQ(values, (std::vector<float>{0.0f, 0.5f, 2.0f, 4.5f, 8.0f}));
}

TEST_F(CountUp, ZeroDurationPassesTheTargetOnce) {
    std::vector<float> values;
    int finished = 0;
    ValueExtension::IncrementTo(3.0f, 9.0f, 0.0f, [&](float v) { values.push_back(v); }, [&] { ++finished; });
    Frame();
    EXPECT_EQ(values, (std::vector<float>{9.0f}));
    EXPECT_EQ(finished, 1);
}

TEST_F(CountUp, VectorsRunAFactorFromZeroToOne) {
    std::vector<Engine::Vector2> values;
    ValueExtension::IncrementTo(Engine::Vector2(1.0f, 10.0f), Engine::Vector2(5.0f, 2.0f), 0.5f,
                                [&](Engine::Vector2 v) { values.push_back(v); });
    std::vector<Engine::Vector3> points;
    ValueExtension::IncrementTo(Engine::Vector3(0.0f), Engine::Vector3(4.0f, 0.0f, -4.0f), 0.5f,
                                [&](Engine::Vector3 v) { points.push_back(v); });
    // A duration of 0.5 takes three frames, with factors 0, 0.5 and 1, so x runs 1, 3, 5 while y
    // runs 10, 6, 2; the fourth frame adds nothing.
    Frames(4);
    EXPECT_EQ(values, (std::vector<Engine::Vector2>{{1.0f, 10.0f}, {3.0f, 6.0f}, {5.0f, 2.0f}}));
    EXPECT_EQ(points, (std::vector<Engine::Vector3>{{0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, -2.0f}, {4.0f, 0.0f, -4.0f}}));
}

// A label destroyed while its count-up runs: the Ref turns null and the count-up ends with a logged error, the
// others go on.
class Label : public Engine::Behaviour {
public:
    int shown = 0;
};

TEST_F(CountUp, ADestroyedTargetEndsOnlyItsOwnCountUp) {
    auto label = Engine::GameObject::Create("label")->AddComponent<Label>();
    int finished = 0;
    ValueExtension::IncrementTo(0, 100, 1.0f, [label](std::int32_t v) { label->shown = v; }, [&] { ++finished; });
    std::vector<std::int32_t> other;
    ValueExtension::IncrementTo(0, 4, 1.0f, [&](std::int32_t v) { other.push_back(v); });
    Frames(2);
    EXPECT_EQ(label->shown, 25);
    Engine::Object::Destroy(label->GetGameObject());
    // The next write goes through the null Ref and fails: one exception is recorded and the finish
    // callback stays uncalled, while the other count-up still reaches 4.
    Frames(4);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(Exceptions(), 1u);
    EXPECT_EQ(other, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
}

TEST(ValueExtensionHelpers, ByteTexts) {
    EXPECT_EQ(ValueExtension::ToByteArray("0A-FF"), (std::vector<std::uint8_t>{10, 255}));
    EXPECT_EQ(ValueExtension::ToByteArray("7"), (std::vector<std::uint8_t>{7}));
    EXPECT_THROW(ValueExtension::ToByteArray("0A-ZZ"), FormatError);
    EXPECT_THROW(ValueExtension::ToByteArray("0A--FF"), FormatError);
    EXPECT_THROW(ValueExtension::ToByteArray("100"), OverflowError);
}

TEST(ValueExtensionHelpers, PowersOfTwo) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {-5, 1}, {0, 1}, {1, 1}, {5, 8}, {8, 8}, {9, 16}, {(1 << 30) - 1, 1 << 30}, {1 << 30, 1 << 30}};
    // The result is the smallest power of two not below the input, so 9 gives 16 although 8 is
    // nearer. 1 << 30 is the largest power an int32 can hold, so one more has no answer.
    for (const auto& [i, power] : cases) EXPECT_EQ(ValueExtension::GetClosestPowerOf2(i), power) << i;
    EXPECT_THROW(ValueExtension::GetClosestPowerOf2((1 << 30) + 1), ArgumentOutOfRangeError);
}

TEST(ValueExtensionHelpers, VectorsAndRectangles) {
    EXPECT_FALSE(ValueExtension::AlmostEqual(1.0f, 1.5f, 0.5f));
    EXPECT_TRUE(ValueExtension::AlmostEqual(1.0f, 1.25f, 0.5f));
    const Engine::Vector2 turned = ValueExtension::Rotate({1.0f, 0.0f}, 90.0f);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
    const Engine::Vector2 left = ValueExtension::DegreeToVector2(180.0f);
    EXPECT_NEAR(left.x, -1.0f, 1e-6f);
    EXPECT_NEAR(left.y, 0.0f, 1e-6f);

    // The centre (60, 40) stays put: 100 by 40 shrinks to 50 by 20, so the corner moves to 60 - 25
    // = 35 and 40 - 10 = 30.
    EXPECT_EQ(ValueExtension::Rescaled({10.0f, 20.0f, 100.0f, 40.0f}, 0.5f), Engine::Rect(35.0f, 30.0f, 50.0f, 20.0f));
    EXPECT_EQ(ValueExtension::WithPadding({10.0f, 20.0f, 100.0f, 40.0f}, 3), Engine::Rect(7.0f, 17.0f, 106.0f, 46.0f));

    Engine::Random::InitState(42);
    const float x = Engine::Random::Range(-2.0f, 2.0f);
    const float y = Engine::Random::Range(-5.0f, 5.0f);
    // Reseeding replays the same sequence, so the equality holds only if the helper draws x before
    // y and turns its limits into the ranges -2 to 2 and -5 to 5.
    Engine::Random::InitState(42);
    EXPECT_EQ(ValueExtension::Random({100.0f, 100.0f}, -2.0f, 5.0f), Engine::Vector2(x, y));
    Engine::Random::ResetForTests();
}

TEST(ValueExtensionHelpers, ImageBytesBecomeTexturesOfTheImageSize) {
    auto source = std::make_shared<Engine::Texture2D>(3, 2);
    source->SetPixel(2, 1, Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    const auto png = source->EncodeToPNG();
    const auto texture = ValueExtension::ToTexture2D(png, 1, 1);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->GetPixel(2, 1), Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    const auto sprite = ValueExtension::ToSprite(png, 3, 2);
    EXPECT_EQ(sprite->Rect(), Engine::Rect(0.0f, 0.0f, 3.0f, 2.0f));
    EXPECT_EQ(sprite->NormalizedPivot(), ValueExtension::centeredPivot);
}

} // namespace
