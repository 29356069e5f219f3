/*
 * Tracks which event system is current and turns pointer movement into enter and exit calls on
 * event triggers. Enabling and disabling maintain a shared list whose last usable entry is the
 * current system. Each Update of that system builds the chain of objects under the pointer,
 * compares it with the previous frame's and notifies only the differences.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventTrigger.h"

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
    // Unusable entries at the back are dropped for good; only OnEnable adds a system again.
    while (!enabled.empty()) {
        if (EventSystem* last = enabled.back().Get(); last && last->IsActiveAndEnabled()) return last;
        enabled.pop_back();
    }
    return nullptr;
}

void EventSystem::OnEnable() {
    auto& enabled = EnabledSystems();
    const Ref<EventSystem> self(this);
    // Removing first keeps one entry per system and moves a re-enabled one to the back.
    enabled.erase(std::remove(enabled.begin(), enabled.end(), self), enabled.end());
    enabled.push_back(self);
}

void EventSystem::OnDisable() {
    auto& enabled = EnabledSystems();
    const Ref<EventSystem> self(this);
    enabled.erase(std::remove(enabled.begin(), enabled.end(), self), enabled.end());
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    // Recorded even when no raycaster is set.
    raycasts_.push_back(eventData.position);
    results.clear();
    if (raycaster_) results = raycaster_(eventData);
}

void EventSystem::Update() {
    if (Current() != this) return;
    PointerEventData eventData(this);
    eventData.position = Input::PointerPosition();
    std::vector<Ref<GameObject>> chain;
    if (raycaster_) {
        for (const RaycastResult& result : raycaster_(eventData)) {
            // Results without an object are passed over; the first one with an object supplies the
            // whole chain, and the rest are ignored.
            if (!result.gameObject) continue;
            for (Transform* at = result.gameObject->GetTransform(); at; at = at->Parent())
                chain.emplace_back(at->GetGameObject());
            break;
        }
    }
    const auto notify = [&eventData](const Ref<GameObject>& object, bool enter) {
        // An object hovered last frame may be gone by now.
        if (!object) return;
        for (const Ref<EventTrigger>& trigger : object->GetComponents<EventTrigger>()) {
            if (!trigger || !trigger->IsActiveAndEnabled()) continue;
            if (enter) {
                trigger->OnPointerEnter(eventData);
            } else {
                trigger->OnPointerExit(eventData);
            }
        }
    };
    // The new state is stored before any trigger runs, and both loops below use local lists, so a
    // listener cannot disturb them through hovered_.
    const std::vector<Ref<GameObject>> previous = std::move(hovered_);
    hovered_ = chain;
    // Exits go out before enters. Moving from a child A to its sibling B notifies only those two,
    // since their shared parents are in both chains. Without a raycaster the chain is empty and
    // everything hovered before is exited.
    for (const auto& object : previous) {
        if (std::find(chain.begin(), chain.end(), object) == chain.end()) notify(object, false);
    }
    for (const auto& object : chain) {
        if (std::find(previous.begin(), previous.end(), object) == previous.end()) notify(object, true);
    }
}

} // namespace Engine
