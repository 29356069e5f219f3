#pragma once

#include "app/front/View.h"

namespace Jewel::App::Front {

// Reads the running workshop scene into a View: the texts and widgets the interface shows, the state of its
// animators and stations, and the buttons it offers now, each bound to a key that presses it. It finds the
// game's components by their types, so it follows whatever the scene builder made; it changes nothing.
class SceneReader {
public:
    // `pointerHeld`: the cursor's press is down (the space key's label says what it does next).
    static View Read(bool pointerHeld);
};

} // namespace Jewel::App::Front
