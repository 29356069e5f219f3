#pragma once

#include <cstdint>
#include <string>

namespace Vorbex::Services::GameTools::FeedbackHaptic {

enum class FeedbackHapticType : std::int32_t {
    SelectionChange = 0,
    ImpactLight = 1,
    ImpactMedium = 2,
    ImpactHeavy = 3,
    Success = 4,
    Warning = 5,
    Failure = 6,
    None = 7,
};

// The kind's name as the log lines show it; a value outside the list gives its number.
std::string ToString(FeedbackHapticType value);

} // namespace Vorbex::Services::GameTools::FeedbackHaptic
