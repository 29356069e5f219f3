/*
 * Numbers the curves that Easings::Interpolate can select; the values follow from declaration
 * order, so an entry inserted in the middle renumbers those after it, and a new curve also needs
 * its own case in that switch.
 */
#pragma once

namespace Vorbex::Services::GameTools {

// The easing curves of Easings, by number (0 to 30, in this order).
enum class EasingFunctions {
    Linear,
    QuadraticEaseIn,
    QuadraticEaseOut,
    QuadraticEaseInOut,
    CubicEaseIn,
    CubicEaseOut,
    CubicEaseInOut,
    QuarticEaseIn,
    QuarticEaseOut,
    QuarticEaseInOut,
    QuinticEaseIn,
    QuinticEaseOut,
    QuinticEaseInOut,
    SineEaseIn,
    SineEaseOut,
    SineEaseInOut,
    CircularEaseIn,
    CircularEaseOut,
    CircularEaseInOut,
    ExponentialEaseIn,
    ExponentialEaseOut,
    ExponentialEaseInOut,
    ElasticEaseIn,
    ElasticEaseOut,
    ElasticEaseInOut,
    BackEaseIn,
    BackEaseOut,
    BackEaseInOut,
    BounceEaseIn,
    BounceEaseOut,
    BounceEaseInOut,
};

} // namespace Vorbex::Services::GameTools
