#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Tirvane::Utils {

// The compact text of a price: at most six digits, then a suffix per thousands group.
class BigIntFormatter {
public:
    static const std::array<std::string, 5> suffixes;

    // In single precision, as prices are shown: 100000 stays "100000", 100001 becomes "100k".
    static std::string Format(std::int32_t value);
};

} // namespace Tirvane::Utils
