#pragma once

#include "game/ui/UnlockPopup.h"

namespace Tirvane::Ui {

// Announces the first necklace shape.
class NecklaceUnlockPopup : public UnlockPopup {
public:
    // Shows the levels and the picture, then waits for Close.
    Engine::Routine Open(std::int32_t ding_level, std::shared_ptr<Engine::Sprite> new_unlock_sprite);
};

} // namespace Tirvane::Ui
