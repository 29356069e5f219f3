#pragma once

#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace Tirvane {

// Makes the metal part of a jewel. Shapes 0 to 3 are rings, every other shape number a necklace.
class RingGenerator : public Engine::Behaviour {
public:
    enum class JewelType : std::int32_t {
        RING = 0,
        NECKLACE = 1,
    };

    // Compared unsigned, so a negative shape is a necklace.
    static JewelType GetJewelTypeByShapeIndex(std::int32_t shape);
    // Compared unsigned, so a negative shape is not a ring.
    static bool IsRing(std::int32_t shape);
};

} // namespace Tirvane
