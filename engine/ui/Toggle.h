#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/SerializableEvent.h"

namespace Engine {

// An on/off switch.
class Toggle : public Selectable {
public:
    using ToggleEvent = SerializableEvent<bool>;

    Toggle() = default;

    bool IsOn() const { return isOn_; }
    // Raises OnValueChanged with the new value when it changes.
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn) { isOn_ = isOn; }
    ToggleEvent& OnValueChanged() { return onValueChanged_; }
    // A click: flips the value while the toggle IsInteractable(); returns whether it did.
    bool Press();

private:
    bool isOn_ = true;
    ToggleEvent onValueChanged_;
};

} // namespace Engine
