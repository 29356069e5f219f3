/*
 * Pins damping, angles, interpolation, tolerant comparison, planes and boxes to known values, with
 * weight on the edges: zero vectors, no elapsed time, overshoot, parallel rays and boxes that just
 * touch. SmoothDamp keeps its state in the velocity passed by reference, so it is set before each
 * call and often checked after it. EXPECT_EQ on floats demands the exact value, EXPECT_FLOAT_EQ
 * allows for rounding in the last places.
 */
#include "engine/math/Bounds.h"
#include "engine/math/MathFunctions.h"
#include "engine/math/Plane.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Engine;

TEST(SmoothDamp, GoldenStepAndOvershoot) {
    float velocity = 0.0f;
    // The rate is 2 / 0.1 = 20, and 20 × 0.1 = 2 gives the divisor 1 + 2 + 0.48 × 4 + 0.235 × 8 =
    // 6.8. The position is then 10 − 30 / 6.8 and the velocity 400 / 6.8.
    EXPECT_FLOAT_EQ(Math::SmoothDamp(0.0f, 10.0f, velocity, 0.1f, Math::kInfinity, 0.1f), 5.588235f);
    EXPECT_FLOAT_EQ(velocity, 58.82353f);

    // A step that would pass the target stops on it, still.
    velocity = 1000.0f;
    EXPECT_EQ(Math::SmoothDamp(9.9f, 10.0f, velocity, 0.1f, Math::kInfinity, 0.1f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
    // A frame of no time at the target leaves a zero velocity, not 0/0.
    velocity = 0.0f;
    EXPECT_EQ(Math::SmoothDamp(10.0f, 10.0f, velocity, 0.1f, Math::kInfinity, 0.0f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);

    // The change is limited to maxSpeed × T: 1 × 0.1 of the 10 to go.
    velocity = 0.0f;
    const float limited = Math::SmoothDamp(0.0f, 10.0f, velocity, 0.1f, 1.0f, 0.1f);
    // The same divisor of 6.8 with the distance cut to 0.1: 0.1 − (0.1 + 0.2) / 6.8, about 0.056.
    EXPECT_NEAR(limited, 0.1f - 0.3f / 6.8f, 1e-6f);

    Vector3 v(0.0f);
    const Vector3 moved = Math::SmoothDamp(Vector3(0.0f), Vector3(10.0f, 0.0f, 0.0f), v, 0.1f, Math::kInfinity, 0.1f);
    EXPECT_FLOAT_EQ(moved.x, 5.588235f);
    EXPECT_FLOAT_EQ(v.x, 58.82353f);

    // The angle form goes the short way round: 350 toward 10 moves up through 360.
    float angular = 0.0f;
    // The way is 20 degrees, of which the step covers the same share as in the scalar case,
    // 0.5588235. The result, about 361.2, is not wrapped back below 360.
    EXPECT_FLOAT_EQ(Math::SmoothDampAngle(350.0f, 10.0f, angular, 0.1f, Math::kInfinity, 0.1f), 350.0f + 20.0f * 0.5588235f);
}

TEST(MathRules, AnglesLerpsAndApproximately) {
    struct Case {
        // Half a turn comes out as +180, not −180, and whole turns drop out: 540 counts as 180,
        // and 720 to 90 is 90.
        float current, target, delta;
    } cases[] = {{350.0f, 10.0f, 20.0f}, {10.0f, 350.0f, -20.0f}, {0.0f, 180.0f, 180.0f}, {0.0f, 540.0f, 180.0f}, {720.0f, 90.0f, 90.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Math::DeltaAngle(c.current, c.target), c.delta) << c.current << " " << c.target;

    EXPECT_FLOAT_EQ(Math::Angle(Vector3(1, 0, 0), Vector3(0, 1, 0)), 90.0f);
    EXPECT_FLOAT_EQ(Math::Angle(Vector3(1, 0, 0), Vector3(-2, 0, 0)), 180.0f);
    // A zero vector has no direction; the answer is 0 rather than NaN.
    EXPECT_EQ(Math::Angle(Vector3(0.0f), Vector3(1, 0, 0)), 0.0f);
    // Same bits as the double-precision route rounded to single.
    const Vector3 a(0.3f, 0.7f, -0.2f), b(-0.4f, 0.1f, 0.9f);
    // The product is formed in single precision and widened only for the root. Moving a cast can
    // change the last bit, and the comparison below is exact.
    const float root = static_cast<float>(std::sqrt(static_cast<double>(Math::SqrMagnitude(a) * Math::SqrMagnitude(b))));
    EXPECT_EQ(Math::Angle(a, b), static_cast<float>(std::acos(static_cast<double>(Math::Dot(a, b) / root))) * 57.29578f);
    // The axis decides the sign: x to y about +z is positive, the reverse negative.
    EXPECT_FLOAT_EQ(Math::SignedAngle(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)), 90.0f);
    EXPECT_FLOAT_EQ(Math::SignedAngle(Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)), -90.0f);
    EXPECT_FLOAT_EQ(Math::SignedAngle(Vector2(1, 0), Vector2(0, -1)), -90.0f);

    EXPECT_EQ(Math::Normalize(Vector3(3, 0, 4)), Vector3(0.6f, 0.0f, 0.8f));
    // A vector this short becomes zero instead of being scaled up to length 1.
    EXPECT_EQ(Math::Normalize(Vector3(1e-5f, 0, 0)), Vector3(0.0f));
    // A difference of about 5e-6 still counts as equal, 2e-5 does not.
    EXPECT_TRUE(Math::Equal(Vector3(1, 2, 3), Vector3(1.000005f, 2, 3)));
    EXPECT_FALSE(Math::Equal(Vector3(1, 2, 3), Vector3(1.00002f, 2, 3)));

    EXPECT_TRUE(Math::Approximately(1.0f, 1.0000001f));
    EXPECT_FALSE(Math::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Math::Approximately(0.0f, 0.0f));
    EXPECT_EQ(Math::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Math::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    // Equal ends would divide by zero; the result is 0.
    EXPECT_EQ(Math::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_EQ(Math::Lerp(Vector3(0.0f), Vector3(2.0f), -1.0f), Vector3(0.0f));

    Matrix4x4 m(1.0f);
    m[1][0] = 5.0f; // column 1, row 0
    // glm indexes the column first, so column 1, row 0 moves to column 0, row 1.
    EXPECT_EQ(Math::Transpose(m)[0][1], 5.0f);
    // A direction ignores the translation of 9; only a point would move.
    EXPECT_EQ(Math::MultiplyVector(glm::translate(Matrix4x4(1.0f), Vector3(9.0f)), Vector3(1, 2, 3)), Vector3(1, 2, 3));
}

TEST(Plane, DistanceSideAndRaycast) {
    // The normal is passed with length 2, so the distance 3 − 1 = 2 below holds only if it is
    // normalised.
    const Plane plane(Vector3(0, 2, 0), Vector3(0, 1, 0)); // y = 1, facing up
    EXPECT_FLOAT_EQ(plane.GetDistanceToPoint(Vector3(5, 3, 5)), 2.0f);
    EXPECT_TRUE(plane.GetSide(Vector3(0, 2, 0)));
    // A point on the plane itself does not count as on the positive side.
    EXPECT_FALSE(plane.GetSide(Vector3(0, 1, 0)));

    float enter = -1.0f;
    EXPECT_TRUE(plane.Raycast(Ray(Vector3(0, 5, 0), Vector3(0, -1, 0)), enter));
    EXPECT_FLOAT_EQ(enter, 4.0f);
    // Behind the origin: a negative distance, refused.
    EXPECT_FALSE(plane.Raycast(Ray(Vector3(0, 5, 0), Vector3(0, 1, 0)), enter));
    // The distance is written even when the ray is refused, so callers must go by the return
    // value.
    EXPECT_FLOAT_EQ(enter, -4.0f);
    // Parallel.
    EXPECT_FALSE(plane.Raycast(Ray(Vector3(0, 5, 0), Vector3(1, 0, 0)), enter));
    EXPECT_EQ(enter, 0.0f);

    const Plane three(Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 0, 0));
    // (b − a) × (c − a) = (0, 1, 0) × (1, 0, 0) = (0, 0, −1): the order of the points sets the
    // facing.
    EXPECT_EQ(three.Normal(), Vector3(0, 0, -1));
}

TEST(Bounds, EncapsulateContainsIntersects) {
    // The arguments are centre and full size, so the box starts as −1 to 1 on each axis.
    Bounds bounds(Vector3(0.0f), Vector3(2.0f));
    bounds.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(bounds.Min(), Vector3(-1, -1, -1));
    EXPECT_EQ(bounds.Max(), Vector3(3, 1, 1));
    EXPECT_TRUE(bounds.Contains(Vector3(3, 1, 1)));
    EXPECT_FALSE(bounds.Contains(Vector3(3.1f, 0, 0)));
    // This box spans 3 to 5 in x and touches at 3, which counts; centred on 4.5 it starts at 3.5
    // and misses.
    EXPECT_TRUE(bounds.Intersects(Bounds(Vector3(4, 0, 0), Vector3(2.0f))));
    EXPECT_FALSE(bounds.Intersects(Bounds(Vector3(4.5f, 0, 0), Vector3(2.0f))));
}

} // namespace
