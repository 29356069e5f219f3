#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Tirvane::Upgrades {

// One choice button of a station (its object also carries the toggle widget).
class UpgradeBttnBehaviour : public Engine::Behaviour {
public:
    // States "locked" and "unlocked"; bool "selected".
    Engine::Ref<Engine::Animator> _mainAnimator;
    // The level needed; may be empty.
    std::vector<Engine::Ref<Engine::Text>> _priceFields;
    // Marks the option the order asks for.
    Engine::Ref<Engine::GameObject> _bookIcon;

    void SetPrice(std::int32_t value);
    void SetIsOrder(bool value);
    void Selected(bool value);
    void CrossFade(std::string_view state_name, float normalized_transition_duration);
};

} // namespace Tirvane::Upgrades
