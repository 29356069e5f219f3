/*
 * Destroys tagged direct children hit by a ray while button 0 is held, then recounts the rest;
 * when none remain, Discovered turns true and nothing here clears it.
 */
#include "game/digging/RubbableObject.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"

namespace Tirvane {

void RubbableObject::Start() { CountTriggers(); }

void RubbableObject::CastRay(const Engine::Ray& ray) {
    if (!Engine::Input::GetMouseButton(0)) return;
    for (const Engine::RaycastHit& hit : Engine::Physics::RaycastAll(ray)) {
        // An earlier hit may have been this one's parent, already gone.
        if (!hit.collider) continue;
        Engine::GameObject* object = hit.collider->GetGameObject();
        if (object->GetTransform()->Parent() != GetTransform() || !object->CompareTag(_rubbableTag)) continue;
        Engine::Object::DestroyImmediate(Engine::Ref<Engine::GameObject>(object));
    }
    // The count reads the live child list, so the children must already be gone; deferred
    // destruction would still count them.
    CountTriggers();
    if (_triggersCount == 0) Discovered = true;
}

void RubbableObject::CountTriggers() {
    _triggersCount = 0;
    Engine::Transform* self = GetTransform();
    for (std::size_t i = 0; i < self->ChildCount(); ++i) {
        const Engine::GameObject* child = self->GetChild(i)->GetGameObject();
        // Inactive children are left out, so hiding one uncovers as much as destroying it.
        if (child->ActiveSelf() && child->CompareTag(_rubbableTag)) ++_triggersCount;
    }
}

} // namespace Tirvane
