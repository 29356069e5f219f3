/*
 * Copies _mass onto each rigid body found on this object when SetMass is called.
 */
#include "game/digging/SlicedRockBehaviour.h"

#include "engine/physics/Rigidbody.h"

namespace Tirvane::Digging {

void SlicedRockBehaviour::SetMass() {
    for (const auto& body : GetComponents<Engine::Rigidbody>()) body->SetMass(_mass);
}

} // namespace Tirvane::Digging
