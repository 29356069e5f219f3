#pragma once

#include "engine/scene/Behaviour.h"

namespace Tirvane::Sharpening {

// Marks a gem that carries polish cells.
class SharpableObject : public Engine::Behaviour {
public:
    SharpableObject() = default;
    SharpableObject(const SharpableObject&) = default;

    // No cell left in any grid of this object or below it (also true when it has no grid).
    bool Discovered() const;
};

} // namespace Tirvane::Sharpening
