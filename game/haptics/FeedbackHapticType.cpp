/*
 * Turns a feedback kind into its text through a switch over the named values.
 */
#include "game/haptics/FeedbackHapticType.h"

namespace Vorbex::Services::GameTools::FeedbackHaptic {

std::string ToString(FeedbackHapticType value) {
    switch (value) {
    case FeedbackHapticType::SelectionChange: return "SelectionChange";
    case FeedbackHapticType::ImpactLight: return "ImpactLight";
    case FeedbackHapticType::ImpactMedium: return "ImpactMedium";
    case FeedbackHapticType::ImpactHeavy: return "ImpactHeavy";
    case FeedbackHapticType::Success: return "Success";
    case FeedbackHapticType::Warning: return "Warning";
    case FeedbackHapticType::Failure: return "Failure";
    case FeedbackHapticType::None: return "None";
    }
    // With no default case, compilers can warn about a newly added kind that lacks a name. A cast
    // value such as 9 arrives here and gives "9".
    return std::to_string(static_cast<std::int32_t>(value));
}

} // namespace Vorbex::Services::GameTools::FeedbackHaptic
