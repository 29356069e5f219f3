/*
 * Keeps a box as centre and half-extents and works out corners and full size on demand, so moving
 * the centre keeps the size and resizing keeps the centre.
 */
#pragma once

#include "engine/scene/MathTypes.h"

namespace Engine {

// An axis-aligned box: a centre and half-extents.
class Bounds {
public:
    // A single point at the origin: growing a default box keeps the origin inside, so to fit a set
    // of points start from the first of them.
    Bounds() = default;
    Bounds(const Vector3& center, const Vector3& size) : center_(center), extents_(size * 0.5f) {}

    Vector3 Center() const { return center_; }
    void SetCenter(const Vector3& center) { center_ = center; }
    Vector3 Extents() const { return extents_; }
    void SetExtents(const Vector3& extents) { extents_ = extents; }
    Vector3 Size() const { return extents_ * 2.0f; }
    void SetSize(const Vector3& size) { extents_ = size * 0.5f; }
    Vector3 Min() const { return center_ - extents_; }
    Vector3 Max() const { return center_ + extents_; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    // Grows to hold the point (or the other box).
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    // Faces included.
    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;

    // Exact float comparison, without tolerance.
    bool operator==(const Bounds& other) const { return center_ == other.center_ && extents_ == other.extents_; }

private:
    Vector3 center_{0.0f, 0.0f, 0.0f};
    Vector3 extents_{0.0f, 0.0f, 0.0f};
};

} // namespace Engine
