#pragma once

#include <cmath>

// Single-precision curve arithmetic whose transcendental functions are evaluated in double and rounded once to
// float, so that every platform and compiler gives the same bits.
namespace Vorbex::Tools::SingleMath {

inline constexpr float PI = 3.14159274f;

inline float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
inline float Cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
inline float Sqrt(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }
inline float Pow(float x, float y) { return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y))); }
inline float Log(float x) { return static_cast<float>(std::log(static_cast<double>(x))); }
inline float Atan2(float y, float x) { return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))); }
inline float Clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

} // namespace Vorbex::Tools::SingleMath
