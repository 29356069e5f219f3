/*
 * Turns a target into the text GDPRManager uses as its answer's key, so changing a string here
 * changes where answers are looked up.
 */
#include "monetization/gdpr/CONSENT_TARGET.h"

namespace Vorbex::Services::ExternalServices::GDPR {

std::string ConsentTargetName(CONSENT_TARGET target) {
    switch (target) {
    case CONSENT_TARGET::ANALYTICS: return "ANALYTICS";
    case CONSENT_TARGET::ADS: return "ADS";
    case CONSENT_TARGET::COPPA: return "COPPA";
    case CONSENT_TARGET::ALREADY_READ: return "ALREADY_READ";
    }
    // Toggle ids are cast unchecked, so an id of 7 arrives here and yields "7".
    return std::to_string(static_cast<std::int32_t>(target));
}

} // namespace Vorbex::Services::ExternalServices::GDPR
