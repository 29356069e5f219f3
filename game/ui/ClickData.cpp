/*
 * Builds click settings from asset text; Load goes through the shared cache, so repeated loads of
 * one path give the same instance.
 */
#include "game/ui/ClickData.h"

#include "game/ui/SettingsAssets.h"

namespace Tirvane::Ui {

std::shared_ptr<ClickData> ClickData::Load(std::string_view path) {
    return SettingsAssets<ClickData>::Load(path);
}

std::shared_ptr<ClickData> ClickData::FromAssetText(std::string_view text) {
    const auto object = ParseAssetObject(text);
    if (!object) return nullptr;
    auto data = std::make_shared<ClickData>();
    // A missing key keeps the member's default, so an empty object gives NONE and unit 0.
    if (object->Has("_inputEvent")) {
        data->_inputEvent = static_cast<Workshop::WorkshopInputManager::InputEvent>(object->Get("_inputEvent")->AsInt());
    }
    if (object->Has("_displayUnitIndex")) data->_displayUnitIndex = object->Get("_displayUnitIndex")->AsInt();
    return data;
}

} // namespace Tirvane::Ui
