#include "game/crafting/RingGenerator.h"

namespace Tirvane {

RingGenerator::JewelType RingGenerator::GetJewelTypeByShapeIndex(std::int32_t shape) {
    return static_cast<std::uint32_t>(shape) > 3u ? JewelType::NECKLACE : JewelType::RING;
}

bool RingGenerator::IsRing(std::int32_t shape) {
    return static_cast<std::uint32_t>(shape) <= 3u;
}

} // namespace Tirvane
