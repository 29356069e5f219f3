/*
 * Scales the camera's orthographic size once, at Awake, and never shrinks it.
 */
#include "foundation/ui/CameraResizer.h"

#include "engine/settings/Screen.h"

namespace Vorbex::Tools::Plexa {

void CameraResizer::Awake() {
    const float screenRatio = static_cast<float>(Engine::Screen::Width()) / static_cast<float>(Engine::Screen::Height());
    const float r = Coefficient * (Ratio.x / Ratio.y) / screenRatio;
    // The default Ratio of 0 by 0 gives NaN, which fails this test and keeps the size.
    if (r > 1.0f) cam->SetOrthographicSize(cam->OrthographicSize() * r);
}

} // namespace Vorbex::Tools::Plexa
