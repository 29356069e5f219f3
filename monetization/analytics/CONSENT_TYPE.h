#pragma once

#include <cstdint>
#include <string>

namespace Vorbex::Services::ExternalServices::Analytics {

// A consent answer (GDPREvents::CONSENT_TYPE).
enum class CONSENT_TYPE : std::int32_t {
    UNKNOWN = 0,
    ACCEPTED = 1,
    DENIED = 2,
};

// "UNKNOWN", "ACCEPTED", "DENIED"; the decimal text for a number that names no answer.
std::string ConsentTypeName(CONSENT_TYPE type);

} // namespace Vorbex::Services::ExternalServices::Analytics
