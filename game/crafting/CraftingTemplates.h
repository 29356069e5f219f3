#pragma once

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/crafting/RingGenerator.h"
#include "game/crafting/RockBehaviour.h"
#include "game/crafting/RockGenerator.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tirvane {

// The pieces the two generators copy: the raw rock, the seven gem cuts (in GemType order, each with its raw body
// "RawRock", gem body "Stone" and dotted guide "Dots"), the shapes, the ring and necklace settings, and the rock,
// polished and metal looks. They live under one inactive root, so they take no part in the scene while their
// copies come out active. Stations add their own components to them before the first copy is made.
struct CraftingTemplates {
    static constexpr std::int32_t kRockMaterialCount = 13;
    static constexpr std::int32_t kGemTypeCount = 7;
    // Shapes 0 to 3 are rings, 4 to 7 necklaces.
    static constexpr std::int32_t kShapeCount = 8;
    static constexpr std::int32_t kMetalCount = 4;

    Engine::Ref<Engine::GameObject> holder;
    Engine::Ref<RockBehaviour> cutableRock;
    std::vector<Engine::Ref<RockBehaviour>> gems;
    std::vector<Engine::Ref<Engine::GameObject>> shapes;
    std::vector<Engine::Ref<Engine::GameObject>> ringSettings;
    std::vector<Engine::Ref<Engine::GameObject>> necklaceSettings;
    std::vector<std::shared_ptr<Engine::Material>> rockMaterials;
    std::vector<std::shared_ptr<Engine::Material>> rockCleanMaterials;
    std::vector<std::shared_ptr<Engine::Material>> metals;
    std::shared_ptr<Engine::Material> blinkMaterial;

    // Builds them in the active scene and hands them to the generators.
    static CraftingTemplates Build(RockGenerator& rocks, RingGenerator& rings);
};

} // namespace Tirvane
