/*
 * Maps a progress value to an eased one by closed formulas, called directly or picked by number
 * through Interpolate. The curves are stateless and run from 0 at p = 0 to 1 at p = 1, apart from
 * rounding. Within each family the Out form is the In form turned half round, 1 - In(1 - p), and
 * the InOut form joins a half-size In below 0.5 to a half-size Out above it. A change to one
 * member of a family therefore has to be carried into the other two.
 */
#include "foundation/easing/Easings.h"

#include "foundation/easing/SingleMath.h"

namespace Vorbex::Services::GameTools {

using namespace Vorbex::Tools::SingleMath;

float Easings::Interpolate(float p, EasingFunctions easingFunction) {
    // With no default label, a compiler can warn about an enumerator that lacks a case.
    switch (easingFunction) {
    case EasingFunctions::Linear: return Linear(p);
    case EasingFunctions::QuadraticEaseIn: return QuadraticEaseIn(p);
    case EasingFunctions::QuadraticEaseOut: return QuadraticEaseOut(p);
    case EasingFunctions::QuadraticEaseInOut: return QuadraticEaseInOut(p);
    case EasingFunctions::CubicEaseIn: return CubicEaseIn(p);
    case EasingFunctions::CubicEaseOut: return CubicEaseOut(p);
    case EasingFunctions::CubicEaseInOut: return CubicEaseInOut(p);
    case EasingFunctions::QuarticEaseIn: return QuarticEaseIn(p);
    case EasingFunctions::QuarticEaseOut: return QuarticEaseOut(p);
    case EasingFunctions::QuarticEaseInOut: return QuarticEaseInOut(p);
    case EasingFunctions::QuinticEaseIn: return QuinticEaseIn(p);
    case EasingFunctions::QuinticEaseOut: return QuinticEaseOut(p);
    case EasingFunctions::QuinticEaseInOut: return QuinticEaseInOut(p);
    case EasingFunctions::SineEaseIn: return SineEaseIn(p);
    case EasingFunctions::SineEaseOut: return SineEaseOut(p);
    case EasingFunctions::SineEaseInOut: return SineEaseInOut(p);
    case EasingFunctions::CircularEaseIn: return CircularEaseIn(p);
    case EasingFunctions::CircularEaseOut: return CircularEaseOut(p);
    case EasingFunctions::CircularEaseInOut: return CircularEaseInOut(p);
    case EasingFunctions::ExponentialEaseIn: return ExponentialEaseIn(p);
    case EasingFunctions::ExponentialEaseOut: return ExponentialEaseOut(p);
    case EasingFunctions::ExponentialEaseInOut: return ExponentialEaseInOut(p);
    case EasingFunctions::ElasticEaseIn: return ElasticEaseIn(p);
    case EasingFunctions::ElasticEaseOut: return ElasticEaseOut(p);
    case EasingFunctions::ElasticEaseInOut: return ElasticEaseInOut(p);
    case EasingFunctions::BackEaseIn: return BackEaseIn(p);
    case EasingFunctions::BackEaseOut: return BackEaseOut(p);
    case EasingFunctions::BackEaseInOut: return BackEaseInOut(p);
    case EasingFunctions::BounceEaseIn: return BounceEaseIn(p);
    case EasingFunctions::BounceEaseOut: return BounceEaseOut(p);
    case EasingFunctions::BounceEaseInOut: return BounceEaseInOut(p);
    }
    return p;
}

float Easings::Linear(float p) { return p; }

float Easings::QuadraticEaseIn(float p) { return p * p; }
float Easings::QuadraticEaseOut(float p) { return -(p * (p - 2.0f)); }
float Easings::QuadraticEaseInOut(float p) {
    if (p < 0.5f) return 2.0f * p * p;
    // Both halves give 0.5 at p = 0.5 (here -0.5 + 2 - 1), so the curve has no jump.
    return (-2.0f * p * p) + (4.0f * p) - 1.0f;
}

float Easings::CubicEaseIn(float p) { return p * p * p; }
float Easings::CubicEaseOut(float p) {
    // f runs from -1 to 0, and its odd power keeps the sign: p = 0.5 gives -0.125 + 1 = 0.875.
    const float f = p - 1.0f;
    return f * f * f + 1.0f;
}
float Easings::CubicEaseInOut(float p) {
    if (p < 0.5f) return 4.0f * p * p * p;
    // Rescales the second half so that f again runs from -1 to 0; p = 0.75 gives f = -0.5 and a
    // result of 0.9375.
    const float f = (2.0f * p) - 2.0f;
    return 0.5f * f * f * f + 1.0f;
}

float Easings::QuarticEaseIn(float p) { return p * p * p * p; }
float Easings::QuarticEaseOut(float p) {
    const float f = p - 1.0f;
    // A fourth power of f would lose the minus sign, so one factor is written as 1 - p. At p = 0
    // the product is -1 and the result 0.
    return f * f * f * (1.0f - p) + 1.0f;
}
float Easings::QuarticEaseInOut(float p) {
    if (p < 0.5f) return 8.0f * p * p * p * p;
    const float f = p - 1.0f;
    return -8.0f * f * f * f * f + 1.0f;
}

float Easings::QuinticEaseIn(float p) { return p * p * p * p * p; }
float Easings::QuinticEaseOut(float p) {
    const float f = p - 1.0f;
    return f * f * f * f * f + 1.0f;
}
float Easings::QuinticEaseInOut(float p) {
    if (p < 0.5f) return 16.0f * p * p * p * p * p;
    const float f = (2.0f * p) - 2.0f;
    return 0.5f * f * f * f * f * f + 1.0f;
}

float Easings::SineEaseIn(float p) { return Sin((p - 1.0f) * HALFPI) + 1.0f; }
float Easings::SineEaseOut(float p) { return Sin(p * HALFPI); }
float Easings::SineEaseInOut(float p) { return 0.5f * (1.0f - Cos(p * PI)); }

// The root limits the domain: a p beyond 1 makes its argument negative and the result NaN.
// CircularEaseOut likewise needs p from 0 to 2.
float Easings::CircularEaseIn(float p) { return 1.0f - Sqrt(1.0f - (p * p)); }
float Easings::CircularEaseOut(float p) { return Sqrt((2.0f - p) * p); }
float Easings::CircularEaseInOut(float p) {
    if (p < 0.5f) return 0.5f * (1.0f - Sqrt(1.0f - 4.0f * (p * p)));
    return 0.5f * (Sqrt(-((2.0f * p) - 3.0f) * ((2.0f * p) - 1.0f)) + 1.0f);
}

// The power alone would give 2^-10, about 0.001, at p = 0, so the end point is returned as it is.
// ExponentialEaseOut does the same at 1.
float Easings::ExponentialEaseIn(float p) { return p == 0.0f ? p : Pow(2.0f, 10.0f * (p - 1.0f)); }
float Easings::ExponentialEaseOut(float p) { return p == 1.0f ? p : 1.0f - Pow(2.0f, -10.0f * p); }
float Easings::ExponentialEaseInOut(float p) {
    if (p == 0.0f || p == 1.0f) return p;
    if (p < 0.5f) return 0.5f * Pow(2.0f, (20.0f * p) - 10.0f);
    return -0.5f * Pow(2.0f, (-20.0f * p) + 10.0f) + 1.0f;
}

// Thirteen quarter waves end on a crest, so p = 1 gives 1. The power lets the swing grow from
// about 0.001 to full size, and the curve dips below 0 on its way.
float Easings::ElasticEaseIn(float p) { return Sin(13.0f * HALFPI * p) * Pow(2.0f, 10.0f * (p - 1.0f)); }
float Easings::ElasticEaseOut(float p) { return Sin(-13.0f * HALFPI * (p + 1.0f)) * Pow(2.0f, -10.0f * p) + 1.0f; }
float Easings::ElasticEaseInOut(float p) {
    if (p < 0.5f) return 0.5f * Sin(13.0f * HALFPI * (2.0f * p)) * Pow(2.0f, 10.0f * ((2.0f * p) - 1.0f));
    return 0.5f * (Sin(-13.0f * HALFPI * ((2.0f * p - 1.0f) + 1.0f)) * Pow(2.0f, -10.0f * (2.0f * p - 1.0f)) + 2.0f);
}

// The sine term pulls the curve below 0 before it rises: p = 0.5 gives 0.125 - 0.5 = -0.375.
float Easings::BackEaseIn(float p) { return p * p * p - p * Sin(p * PI); }
float Easings::BackEaseOut(float p) {
    const float f = 1.0f - p;
    return 1.0f - (f * f * f - f * Sin(f * PI));
}
float Easings::BackEaseInOut(float p) {
    if (p < 0.5f) {
        const float f = 2.0f * p;
        return 0.5f * (f * f * f - f * Sin(f * PI));
    }
    const float f = 1.0f - (2.0f * p - 1.0f);
    return 0.5f * (1.0f - (f * f * f - f * Sin(f * PI))) + 0.5f;
}

float Easings::BounceEaseIn(float p) { return 1.0f - BounceEaseOut(1.0f - p); }
float Easings::BounceEaseOut(float p) {
    // Four parabolas that meet at the value 1, at p = 4/11, 8/11 and 9/10. Between the first two
    // joints the curve falls to 0.7 at p = 6/11. Thresholds and coefficients belong together;
    // altering one alone opens a jump.
    if (p < 4.0f / 11.0f) return (121.0f * p * p) / 16.0f;
    if (p < 8.0f / 11.0f) return (363.0f / 40.0f * p * p) - (99.0f / 10.0f * p) + 17.0f / 5.0f;
    if (p < 9.0f / 10.0f) return (4356.0f / 361.0f * p * p) - (35442.0f / 1805.0f * p) + 16061.0f / 1805.0f;
    return (54.0f / 5.0f * p * p) - (513.0f / 25.0f * p) + 268.0f / 25.0f;
}
float Easings::BounceEaseInOut(float p) {
    if (p < 0.5f) return 0.5f * BounceEaseIn(p * 2.0f);
    return 0.5f * BounceEaseOut(p * 2.0f - 1.0f) + 0.5f;
}

} // namespace Vorbex::Services::GameTools
