#include "engine/scene/MathTypes.h"


#include <algorithm>
#include <cmath>

namespace Engine::Rotations {
namespace {

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a tiny negative value can round up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

Quaternion Euler(const Vector3& degrees) {
    const Quaternion qx = glm::angleAxis(glm::radians(degrees.x), Vector3(1.0f, 0.0f, 0.0f));
    const Quaternion qy = glm::angleAxis(glm::radians(degrees.y), Vector3(0.0f, 1.0f, 0.0f));
    const Quaternion qz = glm::angleAxis(glm::radians(degrees.z), Vector3(0.0f, 0.0f, 1.0f));
    return qy * qx * qz;
}

Vector3 EulerAngles(const Quaternion& rotation) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.9999999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only y + z (or y - z) is defined; put it all in y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return Vector3(Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z)));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const float length = glm::length(axis);
    if (length <= 0.0f) return Identity();
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float length = glm::length(forward);
    if (length <= 0.0f) return Identity();
    const Vector3 z = forward / length;
    Vector3 x = glm::cross(up, z);
    if (glm::length(x) <= 1e-6f) {
        // Forward along up: any right at a right angle to forward will do.
        x = glm::cross(std::abs(z.y) < 0.9f ? Vector3(0.0f, 1.0f, 0.0f) : Vector3(1.0f, 0.0f, 0.0f), z);
    }
    x = glm::normalize(x);
    const Vector3 y = glm::cross(z, x);
    glm::mat3 basis(x, y, z);
    return glm::normalize(glm::quat_cast(basis));
}

} // namespace Engine::Rotations
