/*
 * Uses a switch without a default, so a value outside the enumeration, such as 7, reaches the last
 * line as "7".
 */
#include "monetization/analytics/COMPLETION_STATUS.h"

namespace Vorbex::Services::ExternalServices::Analytics {

std::string CompletionStatusName(COMPLETION_STATUS status) {
    switch (status) {
    case COMPLETION_STATUS::FAIL: return "FAIL";
    case COMPLETION_STATUS::COMPLETE: return "COMPLETE";
    }
    return std::to_string(static_cast<std::int32_t>(status));
}

} // namespace Vorbex::Services::ExternalServices::Analytics
