#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace Engine {

namespace {
// Enabled event systems, the one enabled last at the back. Emptied as they are disabled (the frame loop's reset
// disables nothing, so a stale entry is skipped by its Ref).
std::vector<Ref<EventSystem>>& EnabledSystems() {
    static std::vector<Ref<EventSystem>> enabled;
    return enabled;
}
} // namespace

EventSystem* EventSystem::Current() {
    auto& enabled = EnabledSystems();
    while (!enabled.empty()) {
        if (EventSystem* last = enabled.back().Get(); last && last->IsActiveAndEnabled()) return last;
        enabled.pop_back();
    }
    return nullptr;
}

void EventSystem::OnEnable() {
    auto& enabled = EnabledSystems();
    const Ref<EventSystem> self(this);
    enabled.erase(std::remove(enabled.begin(), enabled.end(), self), enabled.end());
    enabled.push_back(self);
}

void EventSystem::OnDisable() {
    auto& enabled = EnabledSystems();
    const Ref<EventSystem> self(this);
    enabled.erase(std::remove(enabled.begin(), enabled.end(), self), enabled.end());
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    raycasts_.push_back(eventData.position);
    results.clear();
    if (raycaster_) results = raycaster_(eventData);
}

} // namespace Engine
