/*
 * Names a consent answer through a switch without a default; a number such as 5 matches no case
 * and comes back as "5".
 */
#include "monetization/analytics/CONSENT_TYPE.h"

namespace Vorbex::Services::ExternalServices::Analytics {

std::string ConsentTypeName(CONSENT_TYPE type) {
    switch (type) {
    case CONSENT_TYPE::UNKNOWN: return "UNKNOWN";
    case CONSENT_TYPE::ACCEPTED: return "ACCEPTED";
    case CONSENT_TYPE::DENIED: return "DENIED";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

} // namespace Vorbex::Services::ExternalServices::Analytics
