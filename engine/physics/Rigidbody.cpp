/*
 * Gathers forces between physics steps and turns them into motion when Integrate runs. AddForce
 * puts each mode into one of two sums, one to be multiplied by the step's length and one applied
 * whole, and Integrate empties both. Enabling and disabling add the body to and remove it from the
 * world's list.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Engine {
namespace {
bool Frozen(RigidbodyConstraints constraints, RigidbodyConstraints axis) {
    // FreezePosition is 14 = 2 + 4 + 8, so it shares a bit with each position axis.
    return (static_cast<std::int32_t>(constraints) & static_cast<std::int32_t>(axis)) != 0;
}
} // namespace

void Rigidbody::SetMass(float mass) { mass_ = std::max(mass, 1e-7f); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force: acceleration_ += force / mass_; break;
    case ForceMode::Acceleration: acceleration_ += force; break;
    case ForceMode::Impulse: velocityChange_ += force / mass_; break;
    case ForceMode::VelocityChange: velocityChange_ += force; break;
    }
}

void Rigidbody::OnEnable() { Detail::PhysicsWorld::Get().AddBody(*this); }
void Rigidbody::OnDisable() { Detail::PhysicsWorld::Get().RemoveBody(*this); }

void Rigidbody::Integrate(const Vector3& gravity, float deltaTime) {
    const Vector3 acceleration = acceleration_ + (useGravity_ ? gravity : Vector3(0.0f));
    const Vector3 change = velocityChange_;
    // Cleared before the kinematic check, so forces on a kinematic body don't pile up and burst
    // out once it is free.
    acceleration_ = velocityChange_ = Vector3(0.0f);
    if (isKinematic_) return;
    // The position below uses this new velocity: gravity of -9.81 over 0.02 s changes y by about
    // -0.196.
    velocity_ += change + acceleration * deltaTime;
    const RigidbodyConstraints axes[3] = {RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                                          RigidbodyConstraints::FreezePositionZ};
    for (int i = 0; i < 3; ++i) {
        if (Frozen(constraints_, axes[i])) velocity_[i] = 0.0f;
    }
    if (velocity_ == Vector3(0.0f)) return;
    Transform* transform = GetTransform();
    transform->SetPosition(transform->Position() + velocity_ * deltaTime);
}

} // namespace Engine
