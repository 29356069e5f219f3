/*
 * Casts a ray through the event system at the current pointer position and looks for a button
 * among everything hit.
 */
#include "foundation/scenetools/EventSystemExtensions.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"

#include <vector>

namespace Vorbex::Tools::Extensions {

bool EventSystemExtensions::IsTouchOverUIObject(Engine::EventSystem& es) {
    Engine::PointerEventData eventData(&es);
    eventData.position = Engine::Input::PointerPosition();
    std::vector<Engine::RaycastResult> results;
    es.RaycastAll(eventData, results);
    // The whole list is searched, so a button still counts when something without one was hit
    // before it.
    for (const auto& result : results) {
        const Engine::GameObject* hit = result.gameObject.Get();
        if (hit && hit->ActiveInHierarchy() && hit->GetComponent<Engine::Button>()) return true;
    }
    return false;
}

} // namespace Vorbex::Tools::Extensions
