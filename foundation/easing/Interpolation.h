#pragma once

#include <array>
#include <map>

namespace Vorbex::Tools::Extensions {

// A second set of named progress curves, in single precision; progress values are not clamped unless a curve
// says so.
class Interpolation {
public:
    enum class Type {
        Lin,
        Sin,
        Cos,
        Exp,
        Smooth,
        Smoother,
        Boing,
        Circle,
        Swing,
        SwingIn,
        SwingOut,
        BounceOut,
        CircleOut,
        Exp10Out,
        Swing4Out,
        SinOut,
        Swing8Out,
        Swing6Out,
    };

    using InterpolateFunc = float (*)(float);

    // A curve and how long it runs, in seconds.
    class InterpolationParam {
    public:
        float Duration = 0.1f;
        Interpolation::Type Type = Interpolation::Type::Exp;
    };

    // Every type, mapped to the curve of the same name.
    static const std::map<Type, InterpolateFunc>& Interpolations();
    static constexpr std::array<float, 4> BouncesWidths{0.34f, 0.34f, 0.2f, 0.15f};
    static constexpr std::array<float, 4> BouncesHeights{1.0f, 0.26f, 0.11f, 0.03f};

    // The curve of that type at t; t itself for a type the map lacks.
    static float Interpolate(Type interpolationType, float t);
    static float Interpolate(const InterpolationParam& param, float t);
    // from + (to - from) * the curve at t / Duration, the factor clamped to [0, 1].
    static float Lerp(float t, float from, float to, const InterpolationParam& param);

    static float Lin(float t);
    static float Sin(float t);
    static float Cos(float t);
    static float Exp(float t);
    static float Smooth(float t);
    static float Smoother(float t);
    static float Boing(float t);
    static float Circle(float t);
    static float Swing(float t);
    // Runs from 1 down to 0.
    static float SwingIn(float t);
    static float SwingOut(float t);
    static float SwingOut(float t, float rate);
    static float BounceOut(float t);
    // The natural logarithm of t.
    static float CircleOut(float t);
    static float Exp10Out(float t);
    static float Swing4Out(float t);
    static float SinOut(float t);
    static float Swing8Out(float t);
    static float Swing6Out(float t);
};

} // namespace Vorbex::Tools::Extensions
