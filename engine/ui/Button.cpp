/*
 * Gates a click: interactability is checked once, before the listeners are invoked, so a refused
 * press raises nothing.
 */
#include "engine/ui/Button.h"

namespace Engine {

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick_.Invoke();
    return true;
}

} // namespace Engine
