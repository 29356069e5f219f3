/*
 * Forwards the static calls to one generator, built on first use and then kept, so all callers
 * draw from a single sequence and each draw changes what the next caller gets.
 */
#include "engine/math/Random.h"

namespace Engine {

RandomGenerator& Random::Generator() {
    static RandomGenerator generator;
    return generator;
}

void Random::InitState(std::int32_t seed) { Generator().InitState(seed); }
std::int32_t Random::Range(std::int32_t min, std::int32_t maxExclusive) {
    return Generator().Range(min, maxExclusive);
}
float Random::Range(float min, float maxInclusive) { return Generator().Range(min, maxInclusive); }
float Random::Value() { return Generator().Value(); }
double Random::Value01HalfOpen() { return Generator().NextDouble(); }
void Random::ResetForTests() { InitState(0); }

} // namespace Engine
