/*
 * Stores the new state before raising the event, so listeners already read it from IsOn.
 */
#include "engine/ui/Toggle.h"

namespace Engine {

void Toggle::SetIsOn(bool isOn) {
    if (isOn_ == isOn) return;
    isOn_ = isOn;
    onValueChanged_.Invoke(isOn_);
}

bool Toggle::Press() {
    if (!IsInteractable()) return false;
    SetIsOn(!isOn_);
    return true;
}

} // namespace Engine
