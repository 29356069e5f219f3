/*
 * Destroys the whole object of a touched collider when it is tagged "Sharpable"; other objects and
 * colliders without one are left alone.
 */
#include "game/sharpening/SharpeningSphere.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace Tirvane::Sharpening {

void SharpeningSphere::OnTriggerStay(Engine::Collider& other) {
    Engine::GameObject* cell = other.GetGameObject();
    if (cell != nullptr && cell->CompareTag("Sharpable")) Engine::Object::Destroy(Engine::Ref<Engine::GameObject>(cell));
}

} // namespace Tirvane::Sharpening
