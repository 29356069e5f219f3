/*
 * Describes one jewel of the ring book by four plain numbers and compares a finished jewel with
 * them.
 */
#pragma once

#include "game/crafting/RockGenerator.h"

#include <cstdint>

namespace Tirvane::Ringbook {

// One entry of the ring book: the jewel it asks for.
class RingData {
public:
    // The first two are stored as numbers and cast to their enumerations on reading, without a
    // range check.
    std::int32_t _rockMaterialIndex = 0;
    std::int32_t _gemTypeIndex = 0;
    std::int32_t _ringShape = 0;
    std::int32_t _ringMaterial = 0;

    RockGenerator::RockMaterial _rockMaterial() const {
        return static_cast<RockGenerator::RockMaterial>(_rockMaterialIndex);
    }
    RockGenerator::GemType _gemType() const { return static_cast<RockGenerator::GemType>(_gemTypeIndex); }

    // All four properties must match; one different metal is enough to refuse the jewel.
    bool IsValidRing(RockGenerator::RockMaterial rock_material, RockGenerator::GemType gem_type,
                     std::int32_t ring_shape, std::int32_t ring_material) const {
        return rock_material == _rockMaterial() && gem_type == _gemType() && ring_shape == _ringShape &&
               ring_material == _ringMaterial;
    }
};

} // namespace Tirvane::Ringbook
