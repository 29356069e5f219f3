/*
 * Shortens large amounts by dividing out thousands until at most 100000 remains, then adds the
 * suffix for that many groups.
 */
#include "game/utils/BigIntFormatter.h"

#include "foundation/extensions/SingleText.h"

#include <cmath>
#include <cstddef>

namespace Tirvane::Utils {

const std::array<std::string, 5> BigIntFormatter::suffixes{"", "k", "m", "M", "X"};

std::string BigIntFormatter::Format(std::int32_t value) {
    using Vorbex::Tools::Extensions::SingleText;
    constexpr float kLimit = 100000.0f;
    const float amount = static_cast<float>(value);
    if (amount <= kLimit) return SingleText::ToString(std::floor(amount));

    std::int32_t power = 0;
    float scaled = amount;
    // Each pass divides the original amount, so rounding does not build up: 250000000 gives 250000
    // at power 3, then 250 at power 6, hence "250m".
    do {
        power += 3;
        scaled = amount / static_cast<float>(std::pow(10.0, power));
    } while (scaled > kLimit);

    const std::size_t group = static_cast<std::size_t>(power / 3);
    const std::size_t suffix = group < suffixes.size() ? group : suffixes.size() - 1;
    return SingleText::ToString(std::floor(scaled)) + suffixes[suffix];
}

} // namespace Tirvane::Utils
