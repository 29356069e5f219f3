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
    co_await Engine::WaitUntil([self] { return self->Clicked; });
}

} // namespace Tirvane::Ui
