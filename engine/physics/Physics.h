#pragma once

#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace Engine {

// Queries of the physics world. Ray casts see every enabled collider on an active object whose layer is in the
// mask (triggers too), placed as their transforms are now. A ray that starts inside a box, sphere or convex
// mesh does not hit it; on a triangle mesh only front faces are hit.
class Physics {
public:
    static constexpr std::int32_t kAllLayers = -1;
    // Every layer but "Ignore Raycast" (2).
    static constexpr std::int32_t kDefaultRaycastLayers = ~(1 << 2);

    // The closest hit within maxDistance; false (hit untouched) when none.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                        std::int32_t layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                        std::int32_t layerMask = kDefaultRaycastLayers);
    // One hit per collider met (its closest), nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                              std::int32_t layerMask = kDefaultRaycastLayers);

    // (0, -9.81, 0) by default.
    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);

    // Forgets every collider and body (the scene they lived in is gone) and the gravity.
    static void ResetForTests();
};

} // namespace Engine
