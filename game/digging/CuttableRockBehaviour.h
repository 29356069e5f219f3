#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Tirvane::Digging {

// On a buried rock: the heap blocks lying on it; the rock is uncovered once the last of them is dug.
class CuttableRockBehaviour : public Engine::Behaviour {
public:
    CuttableRockBehaviour() = default;
    CuttableRockBehaviour(const CuttableRockBehaviour&) = default;

    std::vector<Engine::Ref<Engine::GameObject>> dirtBlocks;

    bool Discovered() const { return discovered_; }
    void OnTriggerEnter(Engine::Collider& other) override;
    // Every dug block is offered to every rock, so a rock nothing covered counts as uncovered at the first one.
    void Remove(const Engine::Ref<Engine::GameObject>& game_object);

private:
    bool discovered_ = false;
};

} // namespace Tirvane::Digging
