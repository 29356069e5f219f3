#pragma once

#include "engine/scene/MathTypes.h"

namespace Engine {

class EventSystem;

// A pointer's state as the event system casts it against the widgets.
class PointerEventData {
public:
    explicit PointerEventData(EventSystem* eventSystem) : eventSystem_(eventSystem) {}

    EventSystem* GetEventSystem() const { return eventSystem_; }
    // In screen pixels.
    Vector2 position{0.0f, 0.0f};

private:
    EventSystem* eventSystem_;
};

} // namespace Engine
