#pragma once

#include <cmath>
#include <cstddef>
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
    // Read's exact cases, without surrounding space: optional '-', at most 15 digits with an
    // optional fraction, an optional exponent, a power of ten up to 22 (both exact doubles, so
    // one multiplication or division rounds correctly: "12", "-3.25", "5e-3"). False for any
    // other text, which Read then handles.
    static bool TryReadExact(std::string_view text, double& value);

    // 15 significant digits; E+XX form when the decimal exponent is >= 15 or <= -5.
    static void Append(std::string& out, double value);
    static std::string ToText(double value);

    // Flag texts as the tree writes them.
    static const char* FlagText(bool value) { return value ? "true" : "false"; }
};

inline bool JSONNumberFormat::TryReadExact(std::string_view text, double& value) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const auto digit = [](char c) { return static_cast<unsigned>(static_cast<unsigned char>(c) - '0'); };
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p < end && *p == '-';
    p += negative ? 1 : 0;
    const char* const start = p;
    // Unsigned, so a long run of digits wraps harmlessly before the count declines it.
    uint64_t mantissa = 0;
    for (; p < end && digit(*p) < 10; ++p) mantissa = mantissa * 10 + digit(*p);
    if (p == start) return false;
    ptrdiff_t digits = p - start;
    ptrdiff_t scale = 0;
    if (p < end && *p == '.') {
        const char* const fraction = ++p;
        for (; p < end && digit(*p) < 10; ++p) mantissa = mantissa * 10 + digit(*p);
        scale = -(p - fraction);
        digits += p - fraction;
    }
    if (p < end && (*p == 'e' || *p == 'E') && p + 1 < end) {
        ++p;
        const bool negativeExponent = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        const char* const expStart = p;
        int exponent = 0;
        for (; p < end && digit(*p) < 10 && exponent < 1000; ++p) exponent = exponent * 10 + static_cast<int>(digit(*p));
        if (p == expStart) return false;
        scale += negativeExponent ? -exponent : exponent;
    }
    if (p != end || digits > 15 || scale < -22 || scale > 22) return false;
    const double magnitude = static_cast<double>(mantissa);
    const double scaled = scale < 0 ? magnitude / kPowers[-scale] : magnitude * kPowers[scale];
    value = negative ? -scaled : scaled;
    return true;
}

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
