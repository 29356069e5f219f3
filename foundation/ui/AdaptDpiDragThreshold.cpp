#include "foundation/ui/AdaptDpiDragThreshold.h"

#include "engine/settings/Screen.h"
#include "engine/ui/EventSystem.h"
#include "foundation/json/JSONNumberFormat.h"

#include <cmath>

namespace Vorbex::Tools::Class {

void AdaptDpiDragThreshold::Awake() { UpdatePixelDrag(Engine::Screen::Dpi()); }

void AdaptDpiDragThreshold::UpdatePixelDrag(float screenDpi) {
    const float pixels = referencePixelDrag * (screenDpi / static_cast<float>(referenceDpi));
    // Halves go to the even neighbour, as the engine's rounding does.
    GetComponent<Engine::EventSystem>()->SetPixelDragThreshold(
        Libs::JSON::SaturatingCast<std::int32_t>(std::nearbyint(pixels)));
}

} // namespace Vorbex::Tools::Class
