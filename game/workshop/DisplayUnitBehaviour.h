#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/workshop/DisplayUnit.h"
#include "game/workshop/StoreAnimator.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tirvane::Workshop::DisplayUnits {

// A store upgrade in the scene: one model per level, the saved level's shown.
class DisplayUnitBehaviour : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Animator> _mainAnimator;
    // The unit button's animator: int "cash".
    Engine::Ref<Engine::Animator> _bttnAnimator;
    std::string _animationName;
    Engine::Ref<StoreAnimator> _storeAnimator;
    std::shared_ptr<DisplayUnit> _displayUnitData;
    Engine::Ref<Engine::Transform> _cameraAnchor;
    // In level order.
    std::vector<Engine::Ref<Engine::GameObject>> _levelModels;

    void Start() override;

    // "cash" 2 at the last level, else 0 when cash can be used, else 1.
    void SetCanUseCash(bool is_max_level, bool can_use_cash);
    // The models swap on the level-up animation's events.
    void LevelUp();

private:
    Engine::Ref<Engine::GameObject> ModelAt(std::int32_t index) const;
};

} // namespace Tirvane::Workshop::DisplayUnits
