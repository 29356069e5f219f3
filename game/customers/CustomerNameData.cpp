/*
 * Picks a name by random index; the early return keeps an empty list from being indexed.
 */
#include "game/customers/CustomerNameData.h"

#include "engine/math/Random.h"

#include <cstddef>
#include <cstdint>

namespace Tirvane::Customers {

std::string CustomerNameData::GetRand() const {
    if (names.empty()) return {};
    return names[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<std::int32_t>(names.size())))];
}

} // namespace Tirvane::Customers
