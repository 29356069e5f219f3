#pragma once

#include "game/crafting/RockGenerator.h"

#include <cstdint>

namespace GameTests {

// Base prices of jewels, (rock × 100) × (((gem + shape) + metal) + 1) in single precision and floored. Several
// differ by one from the same sum taken in double or begun from 1.
struct GoldenPrice {
    Tirvane::RockGenerator::RockMaterial rock;
    Tirvane::RockGenerator::GemType gem;
    std::int32_t shape;
    std::int32_t metal;
    std::int32_t base;
};

inline constexpr GoldenPrice kGoldenPrices[] = {
    {Tirvane::RockGenerator::RockMaterial::AMETHYST, Tirvane::RockGenerator::GemType::CUSHION, 0, 0, 100},
    {Tirvane::RockGenerator::RockMaterial::ROSE, Tirvane::RockGenerator::GemType::CUSHION, 0, 0, 110},
    {Tirvane::RockGenerator::RockMaterial::AMETHYST, Tirvane::RockGenerator::GemType::CUSHION, 1, 1, 160},
    {Tirvane::RockGenerator::RockMaterial::AMETHYST, Tirvane::RockGenerator::GemType::ROUND, 0, 3, 369},
    {Tirvane::RockGenerator::RockMaterial::AMETHYST, Tirvane::RockGenerator::GemType::MARQUISE, 3, 3, 369},
    {Tirvane::RockGenerator::RockMaterial::AMETHYST, Tirvane::RockGenerator::GemType::OVAL, 2, 1, 310},
    {Tirvane::RockGenerator::RockMaterial::VIP_06, Tirvane::RockGenerator::GemType::ROUND, 7, 3, 1840},
};

} // namespace GameTests
