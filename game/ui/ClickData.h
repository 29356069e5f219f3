#pragma once

#include "game/workshop/WorkshopInputManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Tirvane::Ui {

// What one home or store button raises (a settings asset). Its asset text is JSON:
//   {"_inputEvent": 6, "_displayUnitIndex": 2}
class ClickData {
public:
    // The asset at that resources path; null when there is none or its text is not a JSON object.
    static std::shared_ptr<ClickData> Load(std::string_view path);
    static std::shared_ptr<ClickData> FromAssetText(std::string_view text);

    Workshop::WorkshopInputManager::InputEvent _inputEvent = Workshop::WorkshopInputManager::InputEvent::NONE;
    // The store unit that SHOW_BENCH_UI opens.
    std::int32_t _displayUnitIndex = 0;
};

} // namespace Tirvane::Ui
