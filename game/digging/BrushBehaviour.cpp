/*
 * Gathers each lying dirt block that enters the trigger, listing it once, until DiggingManager
 * empties the list after a dig step or on release.
 */
#include "game/digging/BrushBehaviour.h"

#include "engine/physics/Collider.h"
#include "game/digging/DirtBlock.h"

#include <algorithm>

namespace Tirvane::Digging {

void BrushBehaviour::OnTriggerEnter(Engine::Collider& other) {
    if (!IsLyingDirtBlock(other)) return;
    const Engine::Ref<Engine::GameObject> block(other.GetGameObject());
    if (std::find(_collisionList.begin(), _collisionList.end(), block) == _collisionList.end()) {
        _collisionList.push_back(block);
    }
}

} // namespace Tirvane::Digging
