/*
 * Compares one random draw with successRate, so 1 always gives true.
 */
#include "foundation/tools/RandomUtils.h"

#include "engine/math/Random.h"

namespace Vorbex::Tools::Class {

bool RandomUtils::RandomBool(float successRate) { return successRate >= Engine::Random::Value(); }

} // namespace Vorbex::Tools::Class
