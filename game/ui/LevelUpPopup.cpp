#include "game/ui/LevelUpPopup.h"

#include "engine/ui/TextDisplay.h"

namespace Tirvane::Ui {

Engine::Routine LevelUpPopup::Open(std::int32_t ding_level, std::shared_ptr<Engine::Sprite> new_unlock_sprite,
                                   std::string unlock_name) {
    Show(ding_level, std::move(new_unlock_sprite));
    const bool none = unlock_name.empty();
    _unlockName->SetTerm(std::move(unlock_name));
    // An empty term leaves the text as it was, which would show the previous unlock's name.
    if (none) {
        if (auto text = _unlockName->GetComponent<Engine::TextDisplay>()) text->SetText({});
    }
    return WaitClosed(Engine::Ref<UnlockPopup>(this));
}

} // namespace Tirvane::Ui
