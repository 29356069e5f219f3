#pragma once

#include "engine/math/RandomGenerator.h"

#include <cstdint>

namespace Engine {

// The engine's shared generator. Seeded from the clock at start; InitState makes runs repeatable.
// Main thread only.
class Random {
public:
    static void InitState(std::int32_t seed);
    // [min, maxExclusive); min when the range is empty.
    static std::int32_t Range(std::int32_t min, std::int32_t maxExclusive);
    // [min, maxInclusive].
    static float Range(float min, float maxInclusive);
    // [0, 1], both ends included.
    static float Value();
    // [0, 1), for weighted picks: draw * sum < sum for any positive double sum.
    static double Value01HalfOpen();
    static RandomGenerator& Generator();

    // Seed 0, so a test that forgets InitState still repeats.
    static void ResetForTests();
};

} // namespace Engine
