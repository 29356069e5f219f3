#pragma once

#include "engine/physics/detail/WorldShape.h"

namespace Engine::Detail {

// Exact tests of boxes and spheres, written here because the library's general convex tests are iterative
// and keep collision margins: close to an edge or within a margin they answer differently from the shapes.

// The distance along a unit direction at which the ray enters the shape, and the outward normal there; false
// when it misses within maxDistance or starts inside.
bool RayBox(const Vector3& origin, const Vector3& direction, float maxDistance, const WorldShape& box,
            float& distance, Vector3& normal);
bool RaySphere(const Vector3& origin, const Vector3& direction, float maxDistance, const WorldShape& sphere,
               float& distance, Vector3& normal);
// Whether two placed shapes overlap (touching counts); meshes count as their boxes.
bool Overlap(const WorldShape& a, const WorldShape& b);

} // namespace Engine::Detail
