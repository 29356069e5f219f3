#pragma once

#include "engine/ui/EventSystem.h"

namespace Vorbex::Tools::Extensions {

class EventSystemExtensions {
public:
    // Whether a button on an active object lies under the pointer (the first touch, else the mouse).
    static bool IsTouchOverUIObject(Engine::EventSystem& es);
};

} // namespace Vorbex::Tools::Extensions
