#pragma once

#include "engine/math/Bounds.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace Engine {

class Rigidbody;
namespace Detail {
class PhysicsWorld;
struct WorldShape;
} // namespace Detail

// A shape the physics world knows while it is enabled on an object active in the hierarchy: ray casts hit it
// and, after each physics step, it takes part in trigger contacts. Its placement follows its transform
// (position, rotation and the lossy scale).
class Collider : public Behaviour {
public:
    // A trigger is still hit by ray casts; what sets it apart is the contact callbacks it gives.
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger) { isTrigger_ = isTrigger; }
    // The world-aligned box around the collider as it is placed now (empty when it is not in the world).
    Engine::Bounds GetBounds() const;
    // The enabled rigid body on this object or the nearest above it; null when none.
    Rigidbody* AttachedRigidbody() const;

    void OnEnable() final;
    void OnDisable() final;

    // Where the shape lies for this placement of its object (engine use).
    virtual void Place(const Vector3& position, const Quaternion& rotation, const Vector3& scale,
                       Detail::WorldShape& shape) const = 0;

protected:
    Collider() = default;
    Collider(const Collider& other) : Behaviour(other), isTrigger_(other.isTrigger_) {}
    // The shape changed: the physics world places it again before its next query.
    void MarkChanged();

private:
    friend class Detail::PhysicsWorld;

    bool isTrigger_ = false;
    // Place in the physics world while registered.
    std::int32_t slot_ = -1;
};

} // namespace Engine
