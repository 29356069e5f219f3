/*
 * Normalises the direction in both the constructor and the setter, so GetPoint can treat its
 * argument as a length along the ray; a negative one gives a point behind the origin.
 */
#pragma once

#include "engine/math/MathFunctions.h"
#include "engine/scene/MathTypes.h"

namespace Engine {

// A half-line; its direction is kept normalised.
class Ray {
public:
    Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction) : origin_(origin), direction_(Math::Normalize(direction)) {}

    Vector3 Origin() const { return origin_; }
    void SetOrigin(const Vector3& origin) { origin_ = origin; }
    Vector3 Direction() const { return direction_; }
    void SetDirection(const Vector3& direction) { direction_ = Math::Normalize(direction); }
    Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

private:
    Vector3 origin_{0.0f, 0.0f, 0.0f};
    // Already of unit length, so GetPoint also works on a default ray.
    Vector3 direction_{0.0f, 0.0f, 1.0f};
};

} // namespace Engine
