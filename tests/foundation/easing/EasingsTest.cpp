/*
 * Compares two separate sets of curves with values worked out beforehand. Easings is tested point
 * by point through the parameterised EasingValues suite, where each EasingPoint is a test of its
 * own, and then for its end points and unknown values. Interpolation is tested with a table of
 * CurvePoint rows in one loop, then through Lerp, which divides time by a duration, applies the
 * curve and mixes two numbers. The tests keep no state between them and can run in any order.
 */
#include "foundation/easing/Easings.h"
#include "foundation/easing/Interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

using Vorbex::Services::GameTools::EasingFunctions;
using Vorbex::Services::GameTools::Easings;
using Vorbex::Tools::Extensions::Interpolation;

struct EasingPoint {
    EasingFunctions easing;
    float p;
    float expected;
};

// Readable test names: "easing 3 at 0.25".
void PrintTo(const EasingPoint& point, std::ostream* out) {
    *out << "easing " << static_cast<int>(point.easing) << " at " << point.p;
}

// Empty because there is nothing to set up; TEST_P and the instantiation below need a class to
// refer to.
class EasingValues : public ::testing::TestWithParam<EasingPoint> {};

// The points of a family check each other. Cubic ease-in gives 0.125 at 0.5, so ease-out gives 1 -
// 0.125 = 0.875; ease-in-out gives half the first at 0.25, 0.0625, and 0.5 + 0.875 / 2 = 0.9375 at
// 0.75. Elastic and back leave the range 0 to 1 on purpose. Bounce ease-out has four points, since
// a bounce is made of several arcs.
TEST_P(EasingValues, MatchTheCurveAtThisPoint) {
    const auto& point = GetParam();
    EXPECT_NEAR(Easings::Interpolate(point.p, point.easing), point.expected, 2e-6f)
        << "easing " << static_cast<int>(point.easing) << " at " << point.p;
}

// Worked out by hand from the curves; the in-out forms are probed on both halves.
INSTANTIATE_TEST_SUITE_P(
    Families, EasingValues,
    ::testing::Values(EasingPoint{EasingFunctions::Linear, 0.3f, 0.3f},
                      EasingPoint{EasingFunctions::QuadraticEaseIn, 0.5f, 0.25f},
                      EasingPoint{EasingFunctions::QuadraticEaseOut, 0.5f, 0.75f},
                      EasingPoint{EasingFunctions::QuadraticEaseInOut, 0.25f, 0.125f},
                      EasingPoint{EasingFunctions::QuadraticEaseInOut, 0.75f, 0.875f},
                      EasingPoint{EasingFunctions::CubicEaseIn, 0.5f, 0.125f},
                      EasingPoint{EasingFunctions::CubicEaseOut, 0.5f, 0.875f},
                      EasingPoint{EasingFunctions::CubicEaseInOut, 0.25f, 0.0625f},
                      EasingPoint{EasingFunctions::CubicEaseInOut, 0.75f, 0.9375f},
                      EasingPoint{EasingFunctions::QuarticEaseIn, 0.5f, 0.0625f},
                      EasingPoint{EasingFunctions::QuarticEaseOut, 0.5f, 0.9375f},
                      EasingPoint{EasingFunctions::QuarticEaseInOut, 0.25f, 0.03125f},
                      EasingPoint{EasingFunctions::QuarticEaseInOut, 0.75f, 0.96875f},
                      EasingPoint{EasingFunctions::QuinticEaseIn, 0.5f, 0.03125f},
                      EasingPoint{EasingFunctions::QuinticEaseOut, 0.5f, 0.96875f},
                      EasingPoint{EasingFunctions::QuinticEaseInOut, 0.25f, 0.015625f},
                      EasingPoint{EasingFunctions::QuinticEaseInOut, 0.75f, 0.984375f},
                      EasingPoint{EasingFunctions::SineEaseIn, 0.5f, 0.29289322f},
                      EasingPoint{EasingFunctions::SineEaseOut, 0.5f, 0.70710678f},
                      EasingPoint{EasingFunctions::SineEaseInOut, 0.25f, 0.14644661f},
                      EasingPoint{EasingFunctions::SineEaseInOut, 0.5f, 0.5f},
                      EasingPoint{EasingFunctions::CircularEaseIn, 0.5f, 0.13397460f},
                      EasingPoint{EasingFunctions::CircularEaseOut, 0.5f, 0.86602540f},
                      EasingPoint{EasingFunctions::CircularEaseInOut, 0.25f, 0.06698730f},
                      EasingPoint{EasingFunctions::CircularEaseInOut, 0.75f, 0.93301270f},
                      EasingPoint{EasingFunctions::ExponentialEaseIn, 0.5f, 0.03125f},
                      EasingPoint{EasingFunctions::ExponentialEaseOut, 0.5f, 0.96875f},
                      EasingPoint{EasingFunctions::ExponentialEaseInOut, 0.25f, 0.015625f},
                      EasingPoint{EasingFunctions::ExponentialEaseInOut, 0.75f, 0.984375f},
                      EasingPoint{EasingFunctions::ElasticEaseIn, 0.5f, -0.02209709f},
                      EasingPoint{EasingFunctions::ElasticEaseOut, 0.5f, 1.02209709f},
                      EasingPoint{EasingFunctions::ElasticEaseInOut, 0.25f, -0.01104854f},
                      EasingPoint{EasingFunctions::ElasticEaseInOut, 0.75f, 1.01104854f},
                      EasingPoint{EasingFunctions::BackEaseIn, 0.5f, -0.375f},
                      EasingPoint{EasingFunctions::BackEaseOut, 0.5f, 1.375f},
                      EasingPoint{EasingFunctions::BackEaseInOut, 0.25f, -0.1875f},
                      EasingPoint{EasingFunctions::BackEaseInOut, 0.75f, 1.1875f},
                      EasingPoint{EasingFunctions::BounceEaseOut, 0.2f, 0.3025f},
                      EasingPoint{EasingFunctions::BounceEaseOut, 0.5f, 0.71875f},
                      EasingPoint{EasingFunctions::BounceEaseOut, 0.8f, 0.91224308f},
                      EasingPoint{EasingFunctions::BounceEaseOut, 0.95f, 0.973f},
                      EasingPoint{EasingFunctions::BounceEaseIn, 0.5f, 0.28125f},
                      EasingPoint{EasingFunctions::BounceEaseInOut, 0.25f, 0.140625f},
                      EasingPoint{EasingFunctions::BounceEaseInOut, 0.75f, 0.859375f}));

TEST(Easings, EveryCurveRunsFromZeroToOne) {
    // The enumeration runs from 0 to 30: linear and three forms of ten families. A new curve needs
    // a higher bound here and a new first unknown value in the next test.
    for (int e = 0; e <= 30; ++e) {
        const auto easing = static_cast<EasingFunctions>(e);
        EXPECT_NEAR(Easings::Interpolate(0.0f, easing), 0.0f, 1e-6f) << "easing " << e;
        EXPECT_NEAR(Easings::Interpolate(1.0f, easing), 1.0f, 1e-5f) << "easing " << e;
    }
}

TEST(Easings, ValuesOutsideTheEnumerationLeaveProgressUnchanged) {
    // Compared exactly, because an unknown value must hand progress back as it came, with no
    // arithmetic on it.
    EXPECT_EQ(Easings::Interpolate(0.37f, static_cast<EasingFunctions>(31)), 0.37f);
    EXPECT_EQ(Easings::Interpolate(0.37f, static_cast<EasingFunctions>(-1)), 0.37f);
    // Progress is not clamped.
    EXPECT_EQ(Easings::Interpolate(2.0f, EasingFunctions::QuadraticEaseIn), 4.0f);
}

// An exact comparison: pi / 2 held in double precision would differ from this float and fail.
TEST(Easings, HalfPiIsTheSinglePrecisionConstant) { EXPECT_EQ(Easings::HALFPI, 1.5707964f); }

TEST(Interpolation, DefaultParameterIsExpOverATenthOfASecond) {
    const Interpolation::InterpolationParam param;
    // Time is divided by the duration before the curve is applied: 0.05 / 0.1 = 0.5, and Exp
    // squares it to 0.25. In the same way 0.03 becomes 0.3, then 0.09.
    EXPECT_FLOAT_EQ(Interpolation::Interpolate(param, 0.05f), 0.25f);
    EXPECT_FLOAT_EQ(Interpolation::Interpolate(param, 0.03f), 0.09f);
}

TEST(Interpolation, EveryTypeIsMappedAndUnknownTypesPassThrough) {
    // The count has to be raised whenever a type is added to the map.
    EXPECT_EQ(Interpolation::Interpolations().size(), 18u);
    EXPECT_EQ(Interpolation::Interpolate(static_cast<Interpolation::Type>(99), 0.3f), 0.3f);
    // The numbered swing types are SwingOut with a fixed strength, so both calls must agree.
    EXPECT_FLOAT_EQ(Interpolation::Interpolate(Interpolation::Type::Swing4Out, 0.5f),
                    Interpolation::SwingOut(0.5f, 4.0f));
}

// One row of the table below: the curve, the raw factor given to it without any duration, and the
// result.
struct CurvePoint {
    Interpolation::Type type;
    float t;
    float expected;
};

TEST(Interpolation, CurvesAtChosenPoints) {
    using T = Interpolation::Type;
    // Points were chosen where the result is easy to derive. Sin at 1/3 is the sine of 30 degrees,
    // 0.5; Swing8Out at 0.9 is 0.01 * (9 * -0.1 + 8) + 1 = 1.071. Not every curve rises from 0 to
    // 1: SwingIn and CircleOut end at 0, BounceOut already touches 1 at 0.17, and Boing at -3
    // gives the same as at 0.
    const CurvePoint points[] = {
        {T::Lin, 0.4f, 0.4f},          {T::Sin, 1.0f / 3.0f, 0.5f},     {T::Cos, 2.0f / 3.0f, 0.5f},
        {T::Exp, 0.5f, 0.25f},         {T::Smooth, 1.0f, 1.0f},         {T::Smoother, 0.5f, 0.5f},
        {T::Smoother, 0.25f, 0.103515625f},
        {T::Boing, 0.0f, 0.0f},        {T::Boing, 1.0f, 1.0f},          {T::Boing, -3.0f, 0.0f},
        {T::Circle, 0.5f, 0.5f},       {T::Circle, 0.25f, 0.0669873f},  {T::Circle, 0.75f, 0.9330127f},
        {T::Swing, 0.5f, 0.5f},        {T::Swing, 0.25f, -0.125f},      {T::Swing, 1.0f, 1.0f},
        {T::SwingOut, 0.0f, 0.0f},     {T::SwingOut, 0.8f, 1.056f},     {T::SwingIn, 0.0f, 1.0f},
        {T::SwingIn, 1.0f, 0.0f},      {T::Exp10Out, 0.0f, 0.0f},       {T::Exp10Out, 1.0f, 1.0f},
        {T::Swing6Out, 0.0f, 0.0f},    {T::Swing8Out, 0.9f, 1.071f},     {T::SinOut, 1.0f, 1.0f},
        {T::BounceOut, 0.0f, 0.0f},    {T::BounceOut, 0.17f, 1.0f},     {T::BounceOut, 0.34f, 0.74f},
        {T::BounceOut, 0.95f, 1.0f},   {T::BounceOut, 1.0f, 1.0f},      {T::CircleOut, 1.0f, 0.0f},
    };
    for (const auto& point : points) {
        // EXPECT rather than ASSERT, so one run reports all the points that are off; the message
        // names type and factor because the rows share one test.
        EXPECT_NEAR(Interpolation::Interpolate(point.type, point.t), point.expected, 2e-6f)
            << "type " << static_cast<int>(point.type) << " at " << point.t;
    }
    // Kept out of the table because the difference between two infinities is not a number, so a
    // tolerance means nothing here. Callers of CircleOut cannot count on a finite start.
    EXPECT_EQ(Interpolation::CircleOut(0.0f), -std::numeric_limits<float>::infinity());
}

TEST(Interpolation, LerpClampsTheFactor) {
    const Interpolation::InterpolationParam swing{1.0f, Interpolation::Type::SwingOut};
    // The clamp applies to the result of the curve, not only to time: 0.8 is within range, yet
    // without it the answer would be 10.56.
    EXPECT_FLOAT_EQ(Interpolation::Lerp(0.8f, 0.0f, 10.0f, swing), 10.0f);  // the curve overshoots to 1.056
    // Halfway between the ends: 2 + 0.5 * (4 - 2) = 3.
    EXPECT_FLOAT_EQ(Interpolation::Lerp(0.5f, 2.0f, 4.0f, {1.0f, Interpolation::Type::Lin}), 3.0f);
    // Negative time stays at the start value; a factor of -1 would have given 0.
    EXPECT_FLOAT_EQ(Interpolation::Lerp(-1.0f, 2.0f, 4.0f, {1.0f, Interpolation::Type::Lin}), 2.0f);
}

} // namespace
