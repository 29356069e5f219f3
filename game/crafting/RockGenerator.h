#pragma once

#include "engine/scene/Behaviour.h"
#include "foundation/extensions/EnumUtils.h"

#include <array>
#include <cstdint>

namespace Tirvane {

// Makes raw rocks and gem candidates. The numbers of its enumerations index saved data and designer arrays.
class RockGenerator : public Engine::Behaviour {
public:
    enum class RockMaterial : std::int32_t {
        AMETHYST = 0,
        ROSE = 1,
        ORANGE = 2,
        EMERALD = 3,
        SAPPHIRE = 4,
        RUBY = 5,
        DIAMOND = 6,
        VIP_01 = 7,
        VIP_02 = 8,
        VIP_03 = 9,
        VIP_04 = 10,
        VIP_05 = 11,
        VIP_06 = 12,
    };

    enum class GemType : std::int32_t {
        CUSHION = 0,
        EMERALD = 1,
        HEART = 2,
        MARQUISE = 3,
        OVAL = 4,
        PEAR = 5,
        ROUND = 6,
    };

    // The first VIP material; only VIP orders name a material from here on.
    static constexpr std::int32_t VIP_INDEX = 7;
};

} // namespace Tirvane

template <>
struct Vorbex::Tools::Extensions::EnumValues<Tirvane::RockGenerator::RockMaterial> {
    using M = Tirvane::RockGenerator::RockMaterial;
    static constexpr std::array values{M::AMETHYST, M::ROSE,   M::ORANGE, M::EMERALD, M::SAPPHIRE,
                                       M::RUBY,     M::DIAMOND, M::VIP_01, M::VIP_02, M::VIP_03,
                                       M::VIP_04,   M::VIP_05, M::VIP_06};
};

template <>
struct Vorbex::Tools::Extensions::EnumValues<Tirvane::RockGenerator::GemType> {
    using G = Tirvane::RockGenerator::GemType;
    static constexpr std::array values{G::CUSHION, G::EMERALD, G::HEART, G::MARQUISE, G::OVAL, G::PEAR, G::ROUND};
};
