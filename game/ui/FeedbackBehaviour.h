#pragma once

#include "engine/scene/Behaviour.h"

// Buttons that each play one kind of haptic feedback.
class FeedbackBehaviour : public Engine::Behaviour {
public:
    void FeedbackSelectionChange();
    void FeedbackLight();
    void FeedbackMedium();
    void FeedbackHard();
    void FeedbackSucess();
    void FeedbackWarning();
    void FeedbackFailure();
    void FeedbackNone();
};
