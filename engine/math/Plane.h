#pragma once

#include "engine/math/MathFunctions.h"
#include "engine/math/Ray.h"
#include "engine/scene/MathTypes.h"

namespace Engine {

// The points p with n · p + d = 0, n of unit length; n · p + d is a point's signed distance.
class Plane {
public:
    Plane() = default;
    // Through `point`, facing `normal` (normalised here).
    Plane(const Vector3& normal, const Vector3& point);
    Plane(const Vector3& normal, float distance);
    // Through three points, facing (b − a) × (c − a).
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);

    Vector3 Normal() const { return normal_; }
    float Distance() const { return distance_; }
    void SetNormalAndPosition(const Vector3& normal, const Vector3& point);

    // Inline, as Raycast: they run for every vertex and every cut triangle of a mesh cut.
    float GetDistanceToPoint(const Vector3& point) const { return Math::Dot(normal_, point) + distance_; }
    // True on the side the normal faces (a point on the plane is not).
    bool GetSide(const Vector3& point) const;
    // The distance along the ray to the plane in `enter`; false when the ray runs (approximately) parallel to the
    // plane or meets it at or behind its origin.
    bool Raycast(const Ray& ray, float& enter) const {
        const float alongNormal = Math::Dot(ray.Direction(), normal_);
        const float toPlane = -Math::Dot(ray.Origin(), normal_) - distance_;
        if (Math::Approximately(alongNormal, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = toPlane / alongNormal;
        return enter > 0.0f;
    }

private:
    Vector3 normal_{0.0f, 0.0f, 0.0f};
    float distance_ = 0.0f;
};

} // namespace Engine
