#pragma once

#include <cstdint>

namespace Engine {

// A seedable pseudo-random generator (xoshiro128**), the same sequence for a seed on every platform and
// compiler: no standard distribution is used.
class RandomGenerator {
public:
    RandomGenerator(); // seeded from the clock
    explicit RandomGenerator(std::int32_t seed);
    void InitState(std::int32_t seed);

    std::uint32_t NextUInt32();
    // [0, 2147483647)
    std::int32_t Next();
    // [0, maxExclusive); 0 when maxExclusive is 0; throws std::invalid_argument when it is negative.
    std::int32_t Next(std::int32_t maxExclusive);
    // [minInclusive, maxExclusive); minInclusive when both are equal; throws std::invalid_argument when
    // minInclusive is greater.
    std::int32_t Next(std::int32_t minInclusive, std::int32_t maxExclusive);
    // [0, 1), a multiple of 2^-32: times a double sum it stays strictly below the sum.
    double NextDouble();
    // [0, 1], both ends included.
    float Value();
    // [min, maxInclusive] (or [maxInclusive, min] when reversed).
    float Range(float min, float maxInclusive);
    // [min, maxExclusive); min when the range is empty; (maxExclusive, min] when reversed.
    std::int32_t Range(std::int32_t min, std::int32_t maxExclusive);

private:
    // Uniform in [0, bound), without modulo bias; bound >= 1.
    std::uint32_t Below(std::uint32_t bound);

    std::uint32_t s_[4];
};

} // namespace Engine
