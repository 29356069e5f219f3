#pragma once

#include "engine/scene/Routine.h"

#include <memory>
#include <string_view>

namespace Tirvane::Ui {

// A flag shared by a button and the routine that polls it (a settings asset). The flag lives in memory only:
// it is false whenever the asset is loaded.
class ClickEvent {
public:
    static std::shared_ptr<ClickEvent> Load(std::string_view path);
    static std::shared_ptr<ClickEvent> FromAssetText(std::string_view text);

    bool Clicked = false;

    void Click() { Clicked = true; }
    void InitClick() { Clicked = false; }
    // Clears the flag, then waits until a button sets it again; a press before the wait is forgotten.
    static Engine::Routine WaitForClick(std::shared_ptr<ClickEvent> self);
};

} // namespace Tirvane::Ui
