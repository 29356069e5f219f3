#pragma once

#include "engine/scene/MathTypes.h"

#include <limits>

// Scalar and vector rules shared by the engine and the game. Some results feed mesh cutting, whose areas and
// corners depend on their last bits, so square roots, arccosines and sines are taken in double precision and
// rounded to single, and no formula here may be rearranged.
namespace Engine::Math {

inline constexpr float kDeg2Rad = 0.0174532924f;
inline constexpr float kRad2Deg = 57.29578f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

float Sqrt(float value);
float Sin(float radians);
float Cos(float radians);
float Acos(float value);

float Clamp(float value, float min, float max);
float Clamp01(float value);
// Whether a and b are equal up to a millionth of the larger magnitude (or a few denormals near zero).
bool Approximately(float a, float b);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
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

float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
float SqrMagnitude(const Vector3& v);
float Magnitude(const Vector3& v);
float Distance(const Vector3& a, const Vector3& b);
// Each component divided by the length; a length of at most 1e-5 gives zero.
Vector3 Normalize(const Vector3& v);
Vector2 Normalize(const Vector2& v);
// Equal when their squared distance is below 1e-10.
bool Equal(const Vector3& a, const Vector3& b);
bool Equal(const Vector2& a, const Vector2& b);
// The angle between the two in degrees, in [0, 180]; 0 when either is (nearly) zero.
float Angle(const Vector3& from, const Vector3& to);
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
