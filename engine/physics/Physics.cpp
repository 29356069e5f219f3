/*
 * Forwards static calls to the one physics world, which is created on first use, even if that use
 * is just reading the gravity. The single-hit casts and RaycastAll run the same query and differ
 * in the flag that asks for more than the nearest hit.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/detail/PhysicsWorld.h"

namespace Engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::int32_t layerMask) {
    std::vector<RaycastHit> hits;
    Detail::PhysicsWorld::Get().Raycast(ray, maxDistance, layerMask, false, hits);
    // An empty list is a miss, and the caller's hit keeps its old contents.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, std::int32_t layerMask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, std::int32_t layerMask) {
    std::vector<RaycastHit> hits;
    Detail::PhysicsWorld::Get().Raycast(ray, maxDistance, layerMask, true, hits);
    return hits;
}

Vector3 Physics::Gravity() { return Detail::PhysicsWorld::Get().gravity; }
void Physics::SetGravity(const Vector3& gravity) { Detail::PhysicsWorld::Get().gravity = gravity; }

void Physics::ResetForTests() { Detail::PhysicsWorld::Reset(); }

} // namespace Engine
