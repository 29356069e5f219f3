#include "game/ui/LevelUpPopup.h"

namespace Tirvane::Ui {

Engine::Routine LevelUpPopup::Open(std::int32_t ding_level, std::shared_ptr<Engine::Sprite> new_unlock_sprite,
                                   std::string unlock_name) {
    Show(ding_level, std::move(new_unlock_sprite));
    _unlockName->SetTerm(std::move(unlock_name));
    return WaitClosed(Engine::Ref<UnlockPopup>(this));
}

} // namespace Tirvane::Ui
