#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// The engine's vector and rotation types, in its conventions: left-handed, y up, z forward; Euler angles in
// degrees, applied Z first, then X, then Y. A quaternion built here rotates column vectors (q * v).
namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

namespace Vectors {
inline constexpr Vector3 Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 One{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Up{0.0f, 1.0f, 0.0f};
} // namespace Vectors

namespace Rotations {
// No rotation.
inline Quaternion Identity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }
// The rotation of Euler angles in degrees: about z, then x, then y.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
// The Euler angles of a rotation, each in [0, 360).
Vector3 EulerAngles(const Quaternion& rotation);
// A rotation of `degrees` about `axis`.
Quaternion AngleAxis(float degrees, const Vector3& axis);
// The rotation whose forward is `forward` and whose up is as close to `up` as it can be. A zero forward gives
// the identity; a forward parallel to `up` keeps a valid, arbitrary roll.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vectors::Up);
} // namespace Rotations

} // namespace Engine
