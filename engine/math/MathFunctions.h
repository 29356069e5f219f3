#pragma once

#include "engine/scene/MathTypes.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Scalar and vector rules shared by the engine and the game. Some results feed mesh cutting, whose areas and
// corners depend on their last bits, so square roots, arccosines and sines are taken in double precision and
// rounded to single, and no formula here may be rearranged.
namespace Engine::Math {

inline constexpr float kDeg2Rad = 0.0174532924f;
inline constexpr float kRad2Deg = 57.29578f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

namespace Detail {
inline constexpr float kNormalizeEpsilon = 1e-5f;
inline constexpr float kEqualEpsilon = 1e-5f * 1e-5f;
inline constexpr float kAngleEpsilon = 1e-15f;
} // namespace Detail

// The helpers below are inline: they run for every triangle of a mesh cut.
inline float Sqrt(float value) { return static_cast<float>(std::sqrt(static_cast<double>(value))); }
float Sin(float radians);
float Cos(float radians);
float Acos(float value);

inline float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
// Whether a and b are equal up to a millionth of the larger magnitude (or a few denormals near zero).
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                       std::numeric_limits<float>::denorm_min() * 8.0f);
}
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where value lies between a and b, clamped to [0, 1]; 0 when a equals b.
float InverseLerp(float a, float b, float value);
// t - floor(t / length) * length, kept in [0, length].
float Repeat(float t, float length);
// The shortest turn from current to target, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);

// A critically damped spring step from current toward target over about smoothTime seconds. The change is
// limited to maxSpeed * smoothTime; a step that would pass the target stops on it with zero velocity.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);
// With the frame's delta time.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed = kInfinity);
// SmoothDamp toward the target angle nearest to current (degrees).
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime);
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                      float maxSpeed = kInfinity);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                   float maxSpeed, float deltaTime);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                   float maxSpeed = kInfinity);

inline float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
inline float Magnitude(const Vector3& v) { return Sqrt(SqrMagnitude(v)); }
inline float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
// Each component divided by the length; a length of at most 1e-5 gives zero.
inline Vector3 Normalize(const Vector3& v) {
    const float length = Magnitude(v);
    if (length > Detail::kNormalizeEpsilon) return v / length;
    return Vector3(0.0f);
}
Vector2 Normalize(const Vector2& v);
// Equal when their squared distance is below 1e-10.
inline bool Equal(const Vector3& a, const Vector3& b) { return SqrMagnitude(a - b) < Detail::kEqualEpsilon; }
bool Equal(const Vector2& a, const Vector2& b);
// The cosine of the angle between the two, clamped to [-1, 1]; 1 when either is (nearly) zero.
inline float AngleCosine(const Vector3& from, const Vector3& to) {
    const float denominator = Sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < Detail::kAngleEpsilon) return 1.0f;
    return Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
}
// The angle between the two in degrees, in [0, 180]; 0 when either is (nearly) zero.
inline float Angle(const Vector3& from, const Vector3& to) { return Acos(AngleCosine(from, to)) * kRad2Deg; }
float Angle(const Vector2& from, const Vector2& to);
// Angle(from, to), negative when from turns to `to` clockwise around axis (seen along the axis).
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
// Angle(from, to), negative for a clockwise turn.
float SignedAngle(const Vector2& from, const Vector2& to);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);

Matrix4x4 Transpose(const Matrix4x4& m);
// m × (v, 0): a direction through the matrix.
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& vector);

} // namespace Engine::Math
