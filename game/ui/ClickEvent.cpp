#include "game/ui/ClickEvent.h"

#include "game/ui/SettingsAssets.h"

namespace Tirvane::Ui {

std::shared_ptr<ClickEvent> ClickEvent::Load(std::string_view path) {
    return SettingsAssets<ClickEvent>::Load(path);
}

std::shared_ptr<ClickEvent> ClickEvent::FromAssetText(std::string_view text) {
    if (!ParseAssetObject(text)) return nullptr;
    return std::make_shared<ClickEvent>();
}

Engine::Routine ClickEvent::WaitForClick(std::shared_ptr<ClickEvent> self) {
    self->InitClick();
    // Polled by hand: g++ 12 destroys a capturing lambda's copy twice when it is a temporary of a co_await.
    while (!self->Clicked) co_await Engine::WaitForNextFrame();
}

} // namespace Tirvane::Ui
