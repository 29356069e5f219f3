#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace Vorbex::Libs::JSON {

// The one place where the tree turns numbers into text and back. Both directions ignore the
// process locale: a decimal point, no group separators on output, at most 15 significant digits.
class JSONNumberFormat {
public:
    // Surrounding white space, optional sign, digits with "," group separators and an optional
    // "." fraction, optional exponent; "NaN", "Infinity", "-Infinity". A magnitude beyond the
    // double range does not read; one below it reads as zero.
    static std::optional<double> Read(std::string_view text);

    // 15 significant digits; E+XX form when the decimal exponent is >= 15 or <= -5.
    static void Append(std::string& out, double value);
    static std::string ToText(double value);

    // Flag texts as the tree writes them.
    static const char* FlagText(bool value) { return value ? "true" : "false"; }
};

// Double to integer, truncating toward zero, clamped to the target range; NaN gives 0.
template <class Int>
Int SaturatingCast(double value) {
    static_assert(std::numeric_limits<Int>::is_integer);
    if (std::isnan(value)) return 0;
    // Both bounds are exact powers of two (or zero), so the comparisons are exact.
    constexpr double upper = static_cast<double>(std::numeric_limits<Int>::max()) + 1.0;
    constexpr double lower = static_cast<double>(std::numeric_limits<Int>::min());
    if (value >= upper) return std::numeric_limits<Int>::max();
    if (value <= lower) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

} // namespace Vorbex::Libs::JSON
