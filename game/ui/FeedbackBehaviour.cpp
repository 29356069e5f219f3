/*
 * Turns each parameterless method into one call of the static haptic handler with a fixed kind. No
 * state is kept here, so the methods can be called in any order and any number of times.
 */
#include "game/ui/FeedbackBehaviour.h"

#include "game/haptics/FeedbackHapticHandler.h"

using Vorbex::Services::GameTools::FeedbackHaptic::FeedbackHapticHandler;
using Vorbex::Services::GameTools::FeedbackHaptic::FeedbackHapticType;

void FeedbackBehaviour::FeedbackSelectionChange() { FeedbackHapticHandler::Trigger(FeedbackHapticType::SelectionChange); }
void FeedbackBehaviour::FeedbackLight() { FeedbackHapticHandler::Trigger(FeedbackHapticType::ImpactLight); }
void FeedbackBehaviour::FeedbackMedium() { FeedbackHapticHandler::Trigger(FeedbackHapticType::ImpactMedium); }
// The hard variant maps to the handler's heavy impact.
void FeedbackBehaviour::FeedbackHard() { FeedbackHapticHandler::Trigger(FeedbackHapticType::ImpactHeavy); }
void FeedbackBehaviour::FeedbackSucess() { FeedbackHapticHandler::Trigger(FeedbackHapticType::Success); }
void FeedbackBehaviour::FeedbackWarning() { FeedbackHapticHandler::Trigger(FeedbackHapticType::Warning); }
void FeedbackBehaviour::FeedbackFailure() { FeedbackHapticHandler::Trigger(FeedbackHapticType::Failure); }
// This still calls the handler, passing None as the kind.
void FeedbackBehaviour::FeedbackNone() { FeedbackHapticHandler::Trigger(FeedbackHapticType::None); }
