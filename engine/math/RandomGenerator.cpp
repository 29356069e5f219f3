/*
 * Turns a 32-bit seed into 128 bits of state and derives every kind of draw from NextUInt32, which
 * advances that state by one step. Whole numbers in a range go through Below, which may take
 * several steps, while the floating-point draws take exactly one. The results therefore depend on
 * the order and kind of earlier calls since the last InitState, not on the seed alone.
 */
#include "engine/math/RandomGenerator.h"

#include <atomic>
#include <chrono>
#include <stdexcept>

namespace Engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::int32_t ClockSeed() {
    static std::atomic<std::uint32_t> counter{0};
    const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The counter in the upper half keeps generators apart when they are built within the same
    // clock tick.
    std::uint64_t mix = ticks ^ (static_cast<std::uint64_t>(counter.fetch_add(1)) << 32);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(SplitMix64(mix)));
}

} // namespace

RandomGenerator::RandomGenerator() { InitState(ClockSeed()); }
RandomGenerator::RandomGenerator(std::int32_t seed) { InitState(seed); }

void RandomGenerator::InitState(std::int32_t seed) {
    // Going through uint32 stops a negative seed from sign-extending: -1 becomes 0xFFFFFFFF, not
    // 64 one bits.
    std::uint64_t x = static_cast<std::uint32_t>(seed);
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    s_[3] = static_cast<std::uint32_t>(b >> 32);
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1; // the all-zero state would stay zero
}

std::uint32_t RandomGenerator::NextUInt32() {
    const std::uint32_t result = Rotl(s_[1] * 5u, 7) * 9u;
    // Taken before s_[1] is changed below; the order of these steps defines the sequence.
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

// Scales a 32-bit draw to the bound and keeps the upper half of the 64-bit product. Draws whose
// lower half falls under 2^32 mod bound are repeated, so each result has equally many draws behind
// it. For bound 3 the threshold is 1, so only a draw of 0 is repeated.
std::uint32_t RandomGenerator::Below(std::uint32_t bound) {
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt32()) * bound;
    auto low = static_cast<std::uint32_t>(m);
    if (low < bound) {
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt32()) * bound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

std::int32_t RandomGenerator::Next() { return static_cast<std::int32_t>(Below(0x7FFFFFFFu)); }

std::int32_t RandomGenerator::Next(std::int32_t maxExclusive) {
    if (maxExclusive < 0) throw std::invalid_argument("maxExclusive must not be negative");
    // Returns without a draw, so the sequence does not move.
    if (maxExclusive == 0) return 0;
    return static_cast<std::int32_t>(Below(static_cast<std::uint32_t>(maxExclusive)));
}

std::int32_t RandomGenerator::Next(std::int32_t minInclusive, std::int32_t maxExclusive) {
    if (minInclusive > maxExclusive) throw std::invalid_argument("minInclusive must not exceed maxExclusive");
    return Range(minInclusive, maxExclusive);
}

double RandomGenerator::NextDouble() { return static_cast<double>(NextUInt32()) * 0x1p-32; }

float RandomGenerator::Value() {
    // 24 bits: every value is exact in a float, and 0 and 1 are both reachable.
    return static_cast<float>(NextUInt32() >> 8) / 16777215.0f;
}

float RandomGenerator::Range(float min, float maxInclusive) {
    const float t = Value();
    const float value = min + (maxInclusive - min) * t;
    const float lo = min < maxInclusive ? min : maxInclusive;
    const float hi = min < maxInclusive ? maxInclusive : min;
    // Rounding may step just past an end.
    return value < lo ? lo : (value > hi ? hi : value);
}

std::int32_t RandomGenerator::Range(std::int32_t min, std::int32_t maxExclusive) {
    if (min == maxExclusive) return min;
    // The width is taken in 64 bits because the full int range would overflow 32; as an unsigned
    // value it still fits.
    const std::int64_t lo = min, hi = maxExclusive;
    if (lo < hi) return static_cast<std::int32_t>(lo + Below(static_cast<std::uint32_t>(hi - lo)));
    // Counts down from min: Range(5, 2) gives 5, 4 or 3.
    return static_cast<std::int32_t>(lo - Below(static_cast<std::uint32_t>(lo - hi)));
}

} // namespace Engine
