#pragma once

#include <string>

namespace Vorbex::Tools::Extensions {

// The default text of a single-precision number, as texts shown to the player write it: seven significant
// digits without trailing zeros, fixed form for decimal exponents -4 to 6 ("9999999", "0.1", "1.5E-06") and
// exponent form with at least two exponent digits from there on ("1E+07", "1.234568E+07"); "NaN", "Infinity",
// "-Infinity". Independent of the process locale.
class SingleText {
public:
    static std::string ToString(float value);
    // Without decimals, rounded half away from zero (0.5 gives "1", 12.5 "13", -0.4 "-0"), no group separators.
    static std::string ToWholeText(float value);
};

} // namespace Vorbex::Tools::Extensions
