#include "engine/math/BlockMath.h"

#include "engine/math/MathFunctions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace Engine::Math {

namespace {

// asin(s) = s + s·z·P(z) with z = s², for s in [0, 0.5]: Chebyshev interpolation of degree 9 in z, relative
// error below 2e-14.
constexpr std::array<double, 10> kAsin = {
    0.1666666666666218,   0.075000000035845588, 0.044642852437938717,  0.030382182776212484, 0.022366065938885009,
    0.017441495685492855, 0.013187916136753731, 0.015675662527070935, -0.0029397929067241963, 0.0279070314326661,
};
// sin(y) = y + y·w·Q(w) with w = y², for y in [0, π/2]: degree 6 in w, relative error below 1e-15.
constexpr std::array<double, 7> kSin = {
    -0.16666666666666649,   0.0083333333333259329,  -0.00019841269836469024, 2.7557318055685783e-06,
    -2.5051972921545551e-08, 1.6050972244135636e-10, -7.4080548895426104e-13,
};
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;          // π rounded to double
constexpr double kPiRest = 1.2246467991473532e-16; // π minus kPi
// Far above the polynomials' error and the library's own (about 1e-16, relative): a result that rounds the same
// across this margin rounds as the library's does. About one value in 30,000 is left to the library.
constexpr double kMargin = 1e-12;
constexpr float kUnsettled = std::numeric_limits<float>::quiet_NaN();

template <std::size_t N>
inline double Polynomial(const std::array<double, N>& c, double x) {
    double result = c[N - 1];
    for (std::size_t i = N - 1; i-- > 0;) result = result * x + c[i];
    return result;
}

// r as a float when every value within the margin of r rounds to the same float; otherwise kUnsettled.
inline float Settle(double r) {
    const double margin = std::fabs(r) * kMargin;
    const auto low = static_cast<float>(r - margin);
    const auto high = static_cast<float>(r + margin);
    return low == high ? low : kUnsettled;
}

inline float FastAcos(float value) {
    const double x = value;
    const double ax = std::fabs(x);
    // Near 0, acos(x) = π/2 − asin(x); towards ±1, acos(|x|) = 2·asin(√((1 − |x|) / 2)).
    const bool middle = ax <= 0.5;
    const double reduced = (1.0 - ax) * 0.5;
    // Outside [−1, 1] (and for NaN) the root is NaN, and so the result: the library answers.
    const double root = std::sqrt(reduced);
    const double z = middle ? x * x : reduced;
    const double s = middle ? ax : root;
    const double p = s + s * z * Polynomial(kAsin, z);
    const double outer = x < 0.0 ? kPi - 2.0 * p : 2.0 * p;
    const double inner = kHalfPi - (x < 0.0 ? -p : p);
    return Settle(middle ? inner : outer);
}

inline float FastSin(float radians) {
    const double t = radians;
    // sin(t) = sin(π − t); π − t is exact in two steps for t in [π/2, π + a little].
    const double y = t > kHalfPi ? (kPi - t) + kPiRest : t;
    const double w = y * y;
    const double r = y + y * w * Polynomial(kSin, w);
    // Only (0, 3.2] is reduced here; anything else (and NaN) goes to the library, zeros for their signs.
    const bool reduced = (t > 0.0) & (t <= 3.2);
    return reduced ? Settle(r) : kUnsettled;
}

// Evaluates everything with `fast`, then hands what did not settle to `exact`. Inlined into each build of its
// callers.
template <class Fast, class Exact>
[[gnu::always_inline]] inline void Each(std::span<const float> values, std::span<float> results, Fast fast, Exact exact) {
    const std::size_t count = std::min(values.size(), results.size());
    int unsettled = 0;
    for (std::size_t k = 0; k < count; ++k) {
        results[k] = fast(values[k]);
        unsettled |= results[k] != results[k];
    }
    if (unsettled == 0) return;
    for (std::size_t k = 0; k < count; ++k) {
        if (std::isnan(results[k])) results[k] = exact(values[k]);
    }
}

} // namespace

JEWEL_WIDE_LOOPS void Acos(std::span<const float> values, std::span<float> results) {
    Each(values, results, [](float value) { return FastAcos(value); }, [](float value) { return Acos(value); });
}

JEWEL_WIDE_LOOPS void Sin(std::span<const float> values, std::span<float> results) {
    Each(values, results, [](float value) { return FastSin(value); }, [](float value) { return Sin(value); });
}

} // namespace Engine::Math
