#pragma once

#include <cstdint>
#include <string>

namespace Vorbex::Services::ExternalServices::GDPR {

// The consent question (GDPRManager::CONSENT_TARGET). A toggle of the consent pop-up carries the target it
// answers as its id.
enum class CONSENT_TARGET : std::int32_t {
    ANALYTICS = 0,
    ADS = 1,
    COPPA = 2,
    ALREADY_READ = 3,
};

// "ANALYTICS", "ADS", "COPPA", "ALREADY_READ"; the decimal text for a number that names no target.
std::string ConsentTargetName(CONSENT_TARGET target);

} // namespace Vorbex::Services::ExternalServices::GDPR
