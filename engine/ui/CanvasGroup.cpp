/*
 * Decides whether a widget may be used by walking from its object towards the root, ending early
 * at a group that refuses or one that ignores its parents.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Transform.h"

namespace Engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* t = object.GetTransform(); t; t = t->Parent()) {
        bool stop = false;
        for (const auto& group : t->GetGameObject()->GetComponents<CanvasGroup>()) {
            // A disabled group neither refuses nor ends the walk.
            if (!group->Enabled()) continue;
            if (!group->Interactable()) return false;
            // Only noted here, so the object's other groups can still refuse.
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) break;
    }
    return true;
}

} // namespace Engine
