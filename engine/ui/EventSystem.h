#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

// The user-interface event system: which one is current, its drag threshold, and the pointer raycast. A headless
// run draws nothing, so what lies under a pointer is scripted (SetRaycaster); every RaycastAll is recorded.
// Each frame the current system casts at the primary pointer (unrecorded) and tells the event triggers of the
// widget under it and of that widget's parents that the pointer entered, and those it left that it exited
// (the deepest first).
class EventSystem : public Behaviour {
public:
    using Raycaster = std::function<std::vector<RaycastResult>(const PointerEventData&)>;

    EventSystem() = default;

    // The event system enabled last that is still enabled; null when none is.
    static EventSystem* Current();

    // In pixels; 10 by default.
    std::int32_t PixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(std::int32_t pixels) { pixelDragThreshold_ = pixels; }

    // Replaces `results` with what lies under the pointer: the scripted raycaster's answer, nothing without one.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
    void SetRaycaster(Raycaster raycaster) { raycaster_ = std::move(raycaster); }
    // The pointer positions cast so far.
    const std::vector<Vector2>& Raycasts() const { return raycasts_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::int32_t pixelDragThreshold_ = 10;
    Raycaster raycaster_;
    std::vector<Vector2> raycasts_;
    // The widget under the pointer and its parents, deepest first.
    std::vector<Ref<GameObject>> hovered_;
};

} // namespace Engine
