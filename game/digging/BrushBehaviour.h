#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Tirvane::Digging {

// The pickaxe's collector: the heap blocks it touched since the last dig step.
class BrushBehaviour : public Engine::Behaviour {
public:
    BrushBehaviour() = default;
    BrushBehaviour(const BrushBehaviour&) = default;

    std::vector<Engine::Ref<Engine::GameObject>> _collisionList;

    void OnTriggerEnter(Engine::Collider& other) override;
};

} // namespace Tirvane::Digging
