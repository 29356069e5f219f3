/*
 * Registers the collider with the physics world while enabled and reads its bounds back from the
 * shape held there, so bounds exist only between OnEnable and OnDisable.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

Engine::Bounds Collider::GetBounds() const {
    Detail::WorldShape shape;
    if (!Detail::PhysicsWorld::Get().WorldShapeOf(*this, shape)) return Engine::Bounds();
    Engine::Bounds bounds;
    bounds.SetMinMax(shape.aabbMin, shape.aabbMax);
    return bounds;
}

Rigidbody* Collider::AttachedRigidbody() const {
    // The search starts at this object. A disabled body does not end it, so an enabled one further
    // up is still found.
    for (const Transform* at = GetTransform(); at; at = at->Parent()) {
        if (auto body = at->GetGameObject()->GetComponent<Rigidbody>(); body && body->IsActiveAndEnabled())
            return body.Get();
    }
    return nullptr;
}

void Collider::OnEnable() { Detail::PhysicsWorld::Get().Add(*this); }
void Collider::OnDisable() { Detail::PhysicsWorld::Get().Remove(*this); }
void Collider::MarkChanged() { Detail::PhysicsWorld::Get().MarkChanged(*this); }

} // namespace Engine
