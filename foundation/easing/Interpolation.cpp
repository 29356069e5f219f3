/*
 * Evaluates progress curves that are chosen through a table from type to function pointer.
 * Interpolate looks up the curve for a progress value, or for a time divided by its duration, and
 * Lerp clamps that result and spreads it over a range. The curves share no changing state; the
 * table is filled on first use and then only read.
 */
#include "foundation/easing/Interpolation.h"

#include "foundation/easing/SingleMath.h"

namespace Vorbex::Tools::Extensions {

namespace {
constexpr float kHalfPi = SingleMath::PI / 2.0f;
}

const std::map<Interpolation::Type, Interpolation::InterpolateFunc>& Interpolation::Interpolations() {
    // A function-local static is built once, even with several threads calling. The cast at
    // SwingOut is needed because that name has two overloads.
    static const std::map<Type, InterpolateFunc> interpolations{
        {Type::Lin, &Lin},
        {Type::Sin, &Sin},
        {Type::Cos, &Cos},
        {Type::Exp, &Exp},
        {Type::Smooth, &Smooth},
        {Type::Smoother, &Smoother},
        {Type::Boing, &Boing},
        {Type::Circle, &Circle},
        {Type::Swing, &Swing},
        {Type::SwingIn, &SwingIn},
        {Type::SwingOut, static_cast<InterpolateFunc>(&SwingOut)},
        {Type::BounceOut, &BounceOut},
        {Type::CircleOut, &CircleOut},
        {Type::Exp10Out, &Exp10Out},
        {Type::Swing4Out, &Swing4Out},
        {Type::SinOut, &SinOut},
        {Type::Swing8Out, &Swing8Out},
        {Type::Swing6Out, &Swing6Out},
    };
    return interpolations;
}

float Interpolation::Interpolate(Type interpolationType, float t) {
    const auto& all = Interpolations();
    const auto found = all.find(interpolationType);
    return found == all.end() ? t : found->second(t);
}

float Interpolation::Interpolate(const InterpolationParam& param, float t) {
    return Interpolate(param.Type, t / param.Duration);
}

float Interpolation::Lerp(float t, float from, float to, const InterpolationParam& param) {
    // Clamping cuts off overshoot: SwingOut at half time gives 1.125, which becomes 1. Duration
    // must not be 0, since 0 / 0 is NaN and Clamp01 lets NaN through.
    return from + (to - from) * SingleMath::Clamp01(Interpolate(param.Type, t / param.Duration));
}

float Interpolation::Lin(float t) { return t; }
float Interpolation::Sin(float t) { return SingleMath::Sin(t * kHalfPi); }
float Interpolation::Cos(float t) { return 1.0f - SingleMath::Cos(t * kHalfPi); }
float Interpolation::Exp(float t) { return t * t; }
float Interpolation::Smooth(float t) { return 1.0f - SingleMath::Cos(t * kHalfPi); }
// The polynomial is flat at both ends and gives 0.125 * 4 = 0.5 at t = 0.5.
float Interpolation::Smoother(float t) { return t * t * t * (t * (6.0f * t - 15.0f) + 10.0f); }

float Interpolation::Boing(float t) {
    // Without the clamp, a t above 1 would raise a negative base to the power 2.2 below, which is
    // NaN.
    const float u = SingleMath::Clamp01(t);
    const double frequency = 2.5 * u * u * u + 0.2;
    const float wave = SingleMath::Sin(static_cast<float>(static_cast<double>(SingleMath::PI * u) * frequency));
    const float inner = u + wave * SingleMath::Pow(1.0f - u, 2.2f);
    const double gain = 1.0 + 1.2 * static_cast<double>(1.0f - u);
    return static_cast<float>(gain * static_cast<double>(inner));
}

float Interpolation::Circle(float t) {
    if (t <= 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * (1.0f - SingleMath::Sqrt(1.0f - u * u));
    }
    const float u = 2.0f * (t - 1.0f);
    return 0.5f * (SingleMath::Sqrt(1.0f - u * u) + 1.0f);
}

float Interpolation::Swing(float t) {
    if (t <= 0.5f) {
        const float u = 2.0f * t;
        // Dips below 0 first: t = 0.25 gives u = 0.5 and -0.125. Both halves reach 0.5 in the
        // middle.
        return 0.5f * u * u * (4.0f * u - 3.0f);
    }
    const float u = 2.0f * (t - 1.0f);
    return 0.5f * u * u * (4.0f * u + 3.0f) + 1.0f;
}

float Interpolation::SwingIn(float t) { return 1.0f - SwingOut(t); }
float Interpolation::SwingOut(float t) { return SwingOut(t, 2.0f); }
float Interpolation::SwingOut(float t, float rate) {
    const float u = t - 1.0f;
    // A larger rate overshoots more: at t = 0.5, rate 2 gives 1.125 and rate 8 gives 1.875.
    return u * u * ((rate + 1.0f) * u + rate) + 1.0f;
}

float Interpolation::BounceOut(float t) {
    if (t == 1.0f) return 1.0f;
    // Starts halfway through the first arc, at its lowest point, so t = 0 gives 0 and the first
    // contact with 1 comes at t = 0.17.
    float a = t + BouncesWidths[0] / 2.0f;
    float w = 0.0f;
    float h = 0.0f;
    std::size_t i = 0;
    for (; i < BouncesWidths.size(); ++i) {
        w = BouncesWidths[i];
        if (a <= w) {
            h = BouncesHeights[i];
            break;
        }
        a -= w;
    }
    // Past the last bounce the curve rests at 1 (h = 0 with the last width).
    const float u = a / w;
    // The width cancels out in the return line, leaving a dip of 4h * u(1 - u), which is h at
    // mid-arc. The second arc thus falls to 0.74.
    const float b = u * (h * 4.0f / w);
    return 1.0f - w * (b - u * b);
}

float Interpolation::CircleOut(float t) { return SingleMath::Log(t); }

float Interpolation::Exp10Out(float t) {
    // q is the power's value at t = 1; subtracting it and rescaling makes the curve end at 1
    // instead of just short of it.
    const float q = SingleMath::Pow(2.0f, -10.0f);
    return 1.0f - (SingleMath::Pow(2.0f, -10.0f * t) - q) / (1.0f - q);
}

float Interpolation::Swing4Out(float t) { return SwingOut(t, 4.0f); }
float Interpolation::SinOut(float t) { return SingleMath::Sin(t * kHalfPi); }
float Interpolation::Swing8Out(float t) { return SwingOut(t, 8.0f); }
float Interpolation::Swing6Out(float t) { return SwingOut(t, 6.0f); }

} // namespace Vorbex::Tools::Extensions
