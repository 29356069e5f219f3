#include "game/ui/UnlockPopup.h"

#include <string>

namespace Tirvane::Ui {

void UnlockPopup::Close() {
    IsOpen = false;
    _mainAnimator->SetTrigger("close");
}

void UnlockPopup::Show(std::int32_t ding_level, std::shared_ptr<Engine::Sprite> new_unlock_sprite) {
    IsOpen = true;
    _mainAnimator->SetTrigger("open");
    _currentLevel->SetText(std::to_string(ding_level));
    _nextLevel->SetText(std::to_string(static_cast<std::int64_t>(ding_level) + 1));
    _newUnlockImg->SetSprite(std::move(new_unlock_sprite));
}

Engine::Routine UnlockPopup::WaitClosed(Engine::Ref<UnlockPopup> self) {
    // The condition refers to the frame's own copy: the temporaries of a co_await expression hold no owners.
    co_await Engine::WaitWhile([&self] { return self && self->IsOpen; });
}

} // namespace Tirvane::Ui
