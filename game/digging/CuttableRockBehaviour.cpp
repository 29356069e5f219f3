/*
 * Keeps the blocks that entered the rock's trigger and latches the rock as uncovered when a
 * removal leaves none.
 */
#include "game/digging/CuttableRockBehaviour.h"

#include "engine/physics/Collider.h"
#include "game/digging/DirtBlock.h"

#include <algorithm>

namespace Tirvane::Digging {

void CuttableRockBehaviour::OnTriggerEnter(Engine::Collider& other) {
    if (IsLyingDirtBlock(other)) dirtBlocks.emplace_back(other.GetGameObject());
}

void CuttableRockBehaviour::Remove(const Engine::Ref<Engine::GameObject>& game_object) {
    const auto it = std::find(dirtBlocks.begin(), dirtBlocks.end(), game_object);
    if (it != dirtBlocks.end()) dirtBlocks.erase(it);
    // Reached even when the block was not listed; later arrivals do not reset it.
    if (dirtBlocks.empty()) discovered_ = true;
}

} // namespace Tirvane::Digging
