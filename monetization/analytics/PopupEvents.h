#pragma once

#include <string>

namespace Vorbex::Services::ExternalServices::Analytics {

// Pop-ups shown, to the game-play providers.
class PopupEvents {
public:
    static void ShowPopup(const std::string& name, const std::string& location);
    static void ShowRatingPopUp(const std::string& location);
};

} // namespace Vorbex::Services::ExternalServices::Analytics
