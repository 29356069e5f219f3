#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/crafting/CraftingTemplates.h"
#include "game/digging/DiggingManager.h"

#include <vector>

namespace Tirvane::Digging {

// The digging area of the workshop: rock anchors along x, a heap of dirt blocks over each, the "Dirt" surface in
// front of the heaps that the pointer's ray meets, the pickaxe with its collector riding on the hit point, the
// effects and the station with its designer values. The raw rock template gains the behaviour and trigger that
// let the heaps cover it.
struct DiggingScene {
    static constexpr int kAnchorCount = 3;
    static constexpr float kAnchorSpacing = 3.0f;
    // Every heap is a 2 × 2 layer of blocks of this side, lying on the front half of its rock.
    static constexpr float kBlockSize = 0.5f;
    static constexpr float kRockRadius = 0.5f;
    static constexpr float kBrushRadius = 0.2f;
    // The surface's front face, and how far behind the hit point the collector reaches into the heap.
    static constexpr float kSurfaceFront = -0.6f;
    static constexpr float kBrushDepth = 0.3f;

    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<DiggingManager> manager;
    std::vector<Engine::Ref<Engine::Transform>> rockAnchors;
    Engine::Ref<Engine::GameObject> surface;
    Engine::Ref<Engine::GameObject> pickaxe;

    // In the active scene, before the first raw rock is made; the layers "Dirt" and "DirtRock" must be named.
    static DiggingScene Build(CraftingTemplates& templates);
    // The centres of the heap blocks over an anchor, in the order of the heap's children.
    static std::vector<Engine::Vector3> BlockCentres(const Engine::Vector3& anchor);
};

} // namespace Tirvane::Digging
