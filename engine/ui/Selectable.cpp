/*
 * Tests the object before dereferencing it, and asks the canvas groups last.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && GetGameObject() && CanvasGroup::AllowsInteraction(*GetGameObject());
}

} // namespace Engine
