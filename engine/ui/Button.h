#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/SerializableEvent.h"

namespace Engine {

// A push button.
class Button : public Selectable {
public:
    using ButtonClickedEvent = SerializableEvent<>;

    Button() = default;

    ButtonClickedEvent& OnClick() { return onClick_; }
    // A click as the event system delivers it: the listeners run only while the button IsInteractable().
    // Returns whether they ran.
    bool Press();

private:
    ButtonClickedEvent onClick_;
};

} // namespace Engine
