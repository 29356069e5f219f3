#include "game/ui/NecklaceUnlockPopup.h"

namespace Tirvane::Ui {

// Not a coroutine itself: the pop-up is filled and opened during the call, before the returned
// routine waits.
Engine::Routine NecklaceUnlockPopup::Open(std::int32_t ding_level, std::shared_ptr<Engine::Sprite> new_unlock_sprite) {
    Show(ding_level, std::move(new_unlock_sprite));
    return WaitClosed(Engine::Ref<UnlockPopup>(this));
}

} // namespace Tirvane::Ui
