/*
 * Gives the start-up states their text form, used where a readable name is wanted instead of a
 * number.
 */
#include "monetization/analytics/INIT_STATE.h"

namespace Vorbex::Services::ExternalServices::Ads {

std::string InitStateName(INIT_STATE state) {
    switch (state) {
    case INIT_STATE::START: return "START";
    case INIT_STATE::FAILED: return "FAILED";
    case INIT_STATE::DONE: return "DONE";
    case INIT_STATE::RETRY: return "RETRY";
    }
    // Reached by a number cast to the enum, so 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(state));
}

} // namespace Vorbex::Services::ExternalServices::Ads
