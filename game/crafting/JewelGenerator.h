#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/crafting/RingGenerator.h"
#include "game/crafting/RockGenerator.h"

#include <cstdint>

namespace Tirvane {

// Builds a finished jewel for show, without crafting it.
class JewelGenerator : public Engine::Behaviour {
public:
    JewelGenerator() = default;
    JewelGenerator(const JewelGenerator&) = default;

    Engine::Ref<RockGenerator> _rockGenerator;
    Engine::Ref<RingGenerator> _ringGenerator;

    // The polished gem, without the pieces only the stations need, and its setting, under a new "RING".
    Engine::Ref<Engine::GameObject> Get(RockGenerator::GemType gem_type, RockGenerator::RockMaterial rock_material,
                                        std::int32_t ring_shape_index, std::int32_t ring_color_index) const;
};

} // namespace Tirvane
