/*
 * Tells a block still in its heap from other colliders by layer and gravity flag; a missing object
 * or rigid body counts as not lying.
 */
#include "game/digging/DirtBlock.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"

namespace Tirvane::Digging {

bool IsLyingDirtBlock(const Engine::Collider& other) {
    const Engine::GameObject* object = other.GetGameObject();
    if (object == nullptr || object->Layer() != Engine::LayerMask::NameToLayer("DirtRock")) return false;
    const auto body = object->GetComponent<Engine::Rigidbody>();
    return body && !body->UseGravity();
}

} // namespace Tirvane::Digging
