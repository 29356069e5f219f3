/*
 * Places oriented boxes and answers ray and overlap questions about boxes and spheres. PlaceBox
 * fills the fields the box tests read, Overlap picks a test by the two kinds, and the ray tests
 * write their outputs just before returning true. Ray directions must have unit length, because
 * the ray parameter is returned as the distance.
 */
#include "engine/physics/detail/Geometry.h"

#include "engine/math/MathFunctions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::Detail {
namespace {

// Separating axes whose cross product is shorter than this are parallel edges; their face axes decide.
constexpr float kParallel = 1e-6f;

// Separating-axis test: two boxes are apart exactly when one of 6 face normals or 9 edge cross
// products shows a gap between their projections.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
    const glm::mat3 ra = glm::mat3_cast(a.rotation);
    const glm::mat3 rb = glm::mat3_cast(b.rotation);
    const Vector3 t = b.center - a.center;
    auto separated = [&](const Vector3& axis) {
        const float length2 = Math::SqrMagnitude(axis);
        if (length2 < kParallel) return false;
        float projection = 0.0f;
        for (int i = 0; i < 3; ++i) {
            projection += a.halfExtents[i] * std::fabs(Math::Dot(ra[i], axis));
            projection += b.halfExtents[i] * std::fabs(Math::Dot(rb[i], axis));
        }
        // The axis needs no normalizing, as both sides grow with its length.
        return std::fabs(Math::Dot(t, axis)) > projection;
    };
    for (int i = 0; i < 3; ++i) {
        if (separated(ra[i]) || separated(rb[i])) return false;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (separated(Math::Cross(ra[i], rb[j]))) return false;
        }
    }
    return true;
}

bool SphereBox(const WorldShape& sphere, const WorldShape& box) {
    const Vector3 local = glm::inverse(box.rotation) * (sphere.center - box.center);
    // A centre inside the box clamps to itself, which gives distance 0 and so an overlap.
    const Vector3 closest = glm::clamp(local, -box.halfExtents, box.halfExtents);
    return Math::SqrMagnitude(local - closest) <= sphere.radius * sphere.radius;
}

} // namespace

void PlaceBox(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents, WorldShape& shape) {
    shape.center = center;
    shape.rotation = rotation;
    shape.halfExtents = halfExtents;
    const glm::mat3 r = glm::mat3_cast(rotation);
    Vector3 reach(0.0f);
    // Half extents (1, 1, 1) turned 45 degrees about z reach about 1.414 along x and y.
    for (int i = 0; i < 3; ++i) reach += glm::abs(r[i]) * halfExtents[i];
    shape.aabbMin = center - reach;
    shape.aabbMax = center + reach;
}

// Slab test: the ray is inside the box from its latest entry to its earliest exit over the three
// axes. From x = -5 along +x with half extent 1, t0 is 4 and t1 is 6, so the distance is 4.
bool RayBox(const Vector3& origin, const Vector3& direction, float maxDistance, const WorldShape& box,
            float& distance, Vector3& normal) {
    const Quaternion inverse = glm::inverse(box.rotation);
    const Vector3 o = inverse * (origin - box.center);
    const Vector3 d = inverse * direction;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        const float h = box.halfExtents[i];
        // A ray parallel to this pair of faces can't cross them, and dividing by zero would spoil
        // the interval.
        if (d[i] == 0.0f) {
            if (o[i] < -h || o[i] > h) return false;
            continue;
        }
        float t0 = (-h - o[i]) / d[i];
        float t1 = (h - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
        }
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) return false;
    Vector3 local(0.0f);
    // The face met looks against the ray: moving towards +x enters through the -x face.
    local[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
    distance = enter;
    normal = box.rotation * local;
    return true;
}

bool RaySphere(const Vector3& origin, const Vector3& direction, float maxDistance, const WorldShape& sphere,
               float& distance, Vector3& normal) {
    const Vector3 m = origin - sphere.center;
    const float c = Math::Dot(m, m) - sphere.radius * sphere.radius;
    if (c <= 0.0f) return false; // starts inside
    const float b = Math::Dot(m, direction);
    if (b > 0.0f) return false;
    // The hit solves t² + 2bt + c = 0. Heading for a centre 5 away with radius 1, b is -5 and c is
    // 24, so the discriminant is 1 and the nearer root is 4.
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return false;
    const float t = -b - std::sqrt(discriminant);
    if (t < 0.0f || t > maxDistance) return false;
    distance = t;
    normal = Math::Normalize(origin + direction * t - sphere.center);
    return true;
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
    const bool aSphere = a.kind == WorldShape::Kind::Sphere;
    const bool bSphere = b.kind == WorldShape::Kind::Sphere;
    if (aSphere && bSphere) {
        const float reach = a.radius + b.radius;
        return Math::SqrMagnitude(a.center - b.center) <= reach * reach;
    }
    if (aSphere) return SphereBox(a, b);
    if (bSphere) return SphereBox(b, a);
    return BoxBox(a, b);
}

} // namespace Engine::Detail
