/*
 * Gives pop-up states a readable text for log messages.
 */
#include "monetization/gdpr/PopUpState.h"

namespace Vorbex::Services::ExternalServices::GDPR {

std::string PopUpStateName(PopUpState state) {
    switch (state) {
    case PopUpState::FIRST_OPEN: return "FIRST_OPEN";
    case PopUpState::FIRST_OPEN_SURE: return "FIRST_OPEN_SURE";
    case PopUpState::CONSENT_CHOICE: return "CONSENT_CHOICE";
    case PopUpState::SURE: return "SURE";
    case PopUpState::SURE_SURE: return "SURE_SURE";
    case PopUpState::NOTIFICATION: return "NOTIFICATION";
    case PopUpState::NONE: return "NONE";
    case PopUpState::ANYTHING: return "ANYTHING";
    }
    // Reached for a number outside the enum: 9 gives "9". Leaving out a default case lets
    // compilers warn when a new state has no name here.
    return std::to_string(static_cast<std::int32_t>(state));
}

} // namespace Vorbex::Services::ExternalServices::GDPR
