#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/SerializableEvent.h"

namespace Engine {

// Scene wiring for pointer events of a widget: the current event system raises PointerEnter when the primary
// pointer comes onto the widget (or into one of its children) and PointerExit when it leaves, while the trigger
// is active and enabled.
class EventTrigger : public Behaviour {
public:
    using TriggerEvent = SerializableEvent<const PointerEventData&>;

    EventTrigger() = default;

    TriggerEvent& PointerEnter() { return pointerEnter_; }
    TriggerEvent& PointerExit() { return pointerExit_; }

    // The event system's calls.
    void OnPointerEnter(const PointerEventData& eventData) { pointerEnter_.Invoke(eventData); }
    void OnPointerExit(const PointerEventData& eventData) { pointerExit_.Invoke(eventData); }

private:
    TriggerEvent pointerEnter_;
    TriggerEvent pointerExit_;
};

} // namespace Engine
