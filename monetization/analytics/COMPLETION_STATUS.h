#pragma once

#include <cstdint>
#include <string>

namespace Vorbex::Services::ExternalServices::Analytics {

// How a game ended.
enum class COMPLETION_STATUS : std::int32_t {
    FAIL = 0,
    COMPLETE = 1,
};

// "FAIL", "COMPLETE"; the decimal text for a number that names no status.
std::string CompletionStatusName(COMPLETION_STATUS status);

} // namespace Vorbex::Services::ExternalServices::Analytics
