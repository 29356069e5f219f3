/*
 * Implements the scalar, angle and vector helpers too large or too rarely run to be inline. Angle
 * blends and damping first reduce the difference to the shortest turn, then work as for plain
 * numbers. The damping functions keep no state of their own: the caller holds the velocity and
 * passes the same variable on each step. Overloads without a time step read the frame's delta time
 * and forward to the full ones.
 */
#include "engine/math/MathFunctions.h"

#include "engine/scene/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine::Math {
namespace {
using Detail::kAngleEpsilon;
using Detail::kEqualEpsilon;
using Detail::kNormalizeEpsilon;

// Zero counts as positive, so a signed angle of 180 degrees, whose cross product is zero, is not
// wiped out.
float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
} // namespace

// The block versions of Sin and Acos fall back on these two for values they cannot settle and
// promise the same bits, so the rounding here must stay in step with theirs.
float Sin(float radians) { return static_cast<float>(std::sin(static_cast<double>(radians))); }
float Cos(float radians) { return static_cast<float>(std::cos(static_cast<double>(radians))); }
float Acos(float value) { return static_cast<float>(std::acos(static_cast<double>(value))); }




float InverseLerp(float a, float b, float value) {
    // Avoids dividing by zero when the range is empty.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

// Floor makes negative input wrap upwards: -340 over 360 gives 20. A tiny negative t can round up
// to length itself, so the upper end is included.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Anything over half a turn is shorter the other way: from 10 to 350 the raw 340 becomes -20.
    // Exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
    return a + delta * Clamp01(t);
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) for the spring's decay; at x = 0 it is exactly 1, so a step of no time
    // leaves the velocity as it was.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    // Aims at a nearer target when the change was limited; the real one is kept for the overshoot
    // test.
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    // Must follow temp, which needs the velocity from before this step.
    currentVelocity = (currentVelocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // True when the output has passed the target: going from 0 to 10, an output of 10.5 is above
    // the target and stops at 10.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        // Written as zero rather than (output - target) / deltaTime, which is 0/0 on a frame of no time.
        currentVelocity = 0.0f;
    }
    return output;
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::DeltaTime());
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    // Rebuilding the target next to current lets the plain version take the short way: from 350 to
    // 10 it aims at 370.
    return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime, maxSpeed,
                      deltaTime);
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed) {
    return SmoothDampAngle(current, target, currentVelocity, smoothTime, maxSpeed, Time::DeltaTime());
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& targetIn, Vector3& currentVelocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - targetIn;
    const float maxChange = maxSpeed * smoothTime;
    const float sqrLength = SqrMagnitude(change);
    // Limits the length rather than each component, which keeps the direction. With an infinite
    // maxSpeed the test is false and the change stays whole.
    if (sqrLength > maxChange * maxChange) change = change / Sqrt(sqrLength) * maxChange;
    const Vector3 target = current - change;
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * e;
    Vector3 output = target + (change + temp) * e;
    // A positive dot product means the output lies beyond the target, seen from current.
    if (Dot(targetIn - current, output - targetIn) > 0.0f) {
        output = targetIn;
        currentVelocity = Vector3(0.0f);
    }
    return output;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                   float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::DeltaTime());
}

Vector2 Normalize(const Vector2& v) {
    const float length = Sqrt(v.x * v.x + v.y * v.y);
    if (length > kNormalizeEpsilon) return v / length;
    return Vector2(0.0f);
}

bool Equal(const Vector2& a, const Vector2& b) {
    const Vector2 d = a - b;
    return d.x * d.x + d.y * d.y < kEqualEpsilon;
}

float Angle(const Vector2& from, const Vector2& to) {
    const float denominator = Sqrt((from.x * from.x + from.y * from.y) * (to.x * to.x + to.y * to.y));
    if (denominator < kAngleEpsilon) return 0.0f;
    // Rounding can push the quotient just past 1, where the arccosine is NaN.
    const float dot = Clamp((from.x * to.x + from.y * to.y) / denominator, -1.0f, 1.0f);
    return Acos(dot) * kRad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

float SignedAngle(const Vector2& from, const Vector2& to) {
    // The sign comes from the z component of the cross product, positive for a counter-clockwise
    // turn with y up.
    return Angle(from, to) * Sign(from.x * to.y - from.y * to.x);
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    t = Clamp01(t);
    return a + (b - a) * t;
}

Matrix4x4 Transpose(const Matrix4x4& m) { return glm::transpose(m); }
// With w = 0 the matrix's translation has no effect.
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& vector) { return Vector3(m * Vector4(vector, 0.0f)); }

} // namespace Engine::Math
