#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/packaging/PackagingManager.h"

namespace Tirvane::Packaging {

// The presentation stand: its animator, the ring and necklace anchors for the jewel and for its box, the four
// box templates (kept under an inactive holder) and the regular and VIP effect sets; the station with its
// designer values. The order panel and the VIP meter are the workshop's and are set by the caller.
struct PackagingScene {
    static constexpr int kRegularFxCount = 2;
    static constexpr int kVipFxCount = 3;

    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<PackagingManager> manager;
    Engine::Ref<Engine::GameObject> stand;

    static PackagingScene Build();
};

} // namespace Tirvane::Packaging
