#pragma once

#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace Vorbex::Tools::Class {

// Scales the drag threshold of the event system on its object with the screen density, so a drag needs the same
// physical distance on every screen.
class AdaptDpiDragThreshold : public Engine::Behaviour {
public:
    std::int32_t referenceDpi = 100;
    float referencePixelDrag = 8.0f;

    void Awake() override;
    // Threshold = referencePixelDrag × (screenDpi / referenceDpi), to the nearest integer.
    void UpdatePixelDrag(float screenDpi);
};

} // namespace Vorbex::Tools::Class
