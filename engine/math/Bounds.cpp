/*
 * Builds and grows an axis-aligned box through its corners: the growing methods work out the
 * current corners, move them as needed and rebuild centre and half-extents through SetMinMax.
 */
#include "engine/math/Bounds.h"

#include <glm/common.hpp>

namespace Engine {

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    extents_ = (max - min) * 0.5f;
    center_ = min + extents_;
}

void Bounds::Encapsulate(const Vector3& point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

// Two opposite corners are enough: a box holding both holds everything between them.
void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.center_ - other.extents_);
    Encapsulate(other.center_ + other.extents_);
}

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 min = Min();
    const Vector3 max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
}

// The ranges must meet on all three axes; a gap on one is enough to part the boxes.
bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 aMin = Min(), aMax = Max(), bMin = other.Min(), bMax = other.Max();
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y && aMin.z <= bMax.z &&
           aMax.z >= bMin.z;
}

} // namespace Engine
