#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/texture/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <memory>

namespace Tirvane::Ui {

// What the level-up and the first-necklace pop-ups share: the levels left and reached, the picture of what was
// unlocked, and a wait until the player closes it.
class UnlockPopup : public Engine::Behaviour {
public:
    // Triggers "open" and "close".
    Engine::Ref<Engine::Animator> _mainAnimator;
    Engine::Ref<Engine::Text> _currentLevel;
    Engine::Ref<Engine::Text> _nextLevel;
    Engine::Ref<Engine::Image> _newUnlockImg;
    bool IsOpen = false;

    // Bound to the pop-up's button.
    void Close();

protected:
    UnlockPopup() = default;
    void Show(std::int32_t ding_level, std::shared_ptr<Engine::Sprite> new_unlock_sprite);
    // Until Close.
    static Engine::Routine WaitClosed(Engine::Ref<UnlockPopup> self);
};

} // namespace Tirvane::Ui
