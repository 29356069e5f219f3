/*
 * Decides whether a gem is finished by summing the direct children of the ChildShapers found, so a
 * cell counts until it is removed.
 */
#include "game/sharpening/SharpableObject.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/sharpening/ChildShaper.h"

#include <cstddef>

namespace Tirvane::Sharpening {

bool SharpableObject::Discovered() const {
    std::size_t cells = 0;
    for (const auto& shaper : GetGameObject()->GetComponentsInChildren<Shaper::ChildShaper>()) {
        cells += shaper->GetTransform()->ChildCount();
    }
    return cells == 0;
}

} // namespace Tirvane::Sharpening
