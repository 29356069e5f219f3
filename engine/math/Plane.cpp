/*
 * Builds planes from a normal and point, a normal and distance, or three points, normalising the
 * normal in each case.
 */
#include "engine/math/Plane.h"

#include "engine/math/MathFunctions.h"

namespace Engine {

Plane::Plane(const Vector3& normal, const Vector3& point) { SetNormalAndPosition(normal, point); }

// The distance is taken as given and not rescaled with the normal, so it must already fit the unit
// normal.
Plane::Plane(const Vector3& normal, float distance) : normal_(Math::Normalize(normal)), distance_(distance) {}

// distance_ reads normal_, which is ready because it is declared first. Points on one line give a
// zero normal.
Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : normal_(Math::Normalize(Math::Cross(b - a, c - a))), distance_(-Math::Dot(normal_, a)) {}

void Plane::SetNormalAndPosition(const Vector3& normal, const Vector3& point) {
    normal_ = Math::Normalize(normal);
    distance_ = -Math::Dot(normal_, point);
}

bool Plane::GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }

} // namespace Engine
