#pragma once

#include "app/front/View.h"
#include "app/GameScene.h"

namespace Jewel::App::Front {

// Reads the running workshop scene into a View: the texts and widgets the interface shows, the state of its
// animators and stations, and the buttons it offers now, each bound to a key that presses it. It changes nothing.
class SceneReader {
public:
    // `pointerHeld`: the cursor's press is down (the space key's label says what it does next).
    static View Read(const WorkshopScene& scene, bool pointerHeld);
};

} // namespace Jewel::App::Front
