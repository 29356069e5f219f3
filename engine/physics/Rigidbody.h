#pragma once

#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace Engine {

enum class ForceMode {
    Force,          // mass × distance / time², over the step
    Acceleration,   // distance / time², over the step, whatever the mass
    Impulse,        // mass × distance / time, at once
    VelocityChange, // distance / time, at once, whatever the mass
};

// Per-axis freezes, combined as bits.
enum class RigidbodyConstraints : std::int32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

// A body the physics steps move: at each fixed step a free (not kinematic) body takes the forces added since
// the last step and gravity (when it uses it), and moves its object by its velocity, frozen axes kept. Bodies
// pass through each other: contacts only report triggers. Rotation is left to the game.
class Rigidbody : public Behaviour {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other) = default;

    float Mass() const { return mass_; }
    // At least 1e-7.
    void SetMass(float mass);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity) { useGravity_ = useGravity; }
    // A kinematic body stays where the game puts it; forces on it are dropped.
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool isKinematic) { isKinematic_ = isKinematic; }
    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints) { constraints_ = constraints; }
    Vector3 Velocity() const { return velocity_; }
    void SetVelocity(const Vector3& velocity) { velocity_ = velocity; }

    // Taken at the next physics step.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    void OnEnable() final;
    void OnDisable() final;

    // One physics step of `deltaTime` seconds (engine use).
    void Integrate(const Vector3& gravity, float deltaTime);

private:
    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vector3 velocity_{0.0f, 0.0f, 0.0f};
    // Accumulated since the last step: acceleration over the step, and change of velocity at once.
    Vector3 acceleration_{0.0f, 0.0f, 0.0f};
    Vector3 velocityChange_{0.0f, 0.0f, 0.0f};
};

} // namespace Engine
