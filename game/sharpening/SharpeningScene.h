#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/crafting/CraftingTemplates.h"
#include "game/crafting/RockGenerator.h"
#include "game/sharpening/SharpeningManager.h"
#include "game/sharpening/SharpeningSphere.h"
#include "platform/painting/PointerPainter.h"

namespace Tirvane::Sharpening {

// The polishing area of the workshop. Every gem cut gains its polish cells (a grid under "Polish cells") and a
// paint canvas on its gem body. The station has the "Ground" surface the gem stands on, the pointer's point on it
// with the pivot above and the tool's resting place under it, and the tool looking straight down with its tip
// at the height of the cells.
struct SharpeningScene {
    // The gem's anchor; the surface's top lies one gem radius below it.
    static constexpr float kStandY = -2.0f;
    static constexpr float kGemRadius = 0.25f;
    static constexpr float kGroundTop = kStandY - kGemRadius;
    static constexpr float kGroundSize = 1000.0f;
    // Every gem's grid.
    static constexpr int kGridColumns = 6;
    static constexpr int kGridRows = 6;
    static constexpr float kCellSize = 0.06f;
    static constexpr int kCornerCount = 1;
    // The cells' centres lie this far above the gem's origin.
    static constexpr float kCellHeight = 0.025f;
    // From the tool's holder to its tip, along its forward direction.
    static constexpr float kToolLength = 0.5f;
    static constexpr float kTipRadius = 0.02f;
    static constexpr float kPivotHeight = 2.5f;
    // Where the pointer's point rests before the first touch: beside the gem, so the tip touches nothing.
    static constexpr float kRestX = 1.0f;

    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<SharpeningManager> manager;
    Engine::Ref<Engine::GameObject> ground;
    Engine::Ref<Engine::Transform> tool;
    Engine::Ref<SharpeningSphere> tip;
    Engine::Ref<Platform::Painting::PointerPainter> painter;

    // In the active scene, before the first gem is made; the layers "Ground" and "CleanRock" must be named.
    static SharpeningScene Build(CraftingTemplates& templates, RockGenerator& rocks);
};

} // namespace Tirvane::Sharpening
