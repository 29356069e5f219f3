#pragma once

#include <cstdint>
#include <string>

namespace Vorbex::Services::ExternalServices::GDPR {

// The consent pop-up's page state (VorbexGDPRProvider::STATE): NONE is closed, ANYTHING shows nothing.
enum class PopUpState : std::int32_t {
    FIRST_OPEN = 0,
    FIRST_OPEN_SURE = 1,
    CONSENT_CHOICE = 2,
    SURE = 3,
    SURE_SURE = 4,
    NOTIFICATION = 5,
    NONE = 6,
    ANYTHING = 7,
};

// The value's name; the decimal text for a number that names no state.
std::string PopUpStateName(PopUpState state);

} // namespace Vorbex::Services::ExternalServices::GDPR
