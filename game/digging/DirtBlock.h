#pragma once

#include "engine/physics/Collider.h"

namespace Tirvane::Digging {

// A block still lying in its heap: on the "DirtRock" layer, its body not yet falling. Dug blocks fall, so they
// are never picked up again.
bool IsLyingDirtBlock(const Engine::Collider& other);

} // namespace Tirvane::Digging
