#pragma once

namespace Vorbex::Services::DevTools {

// A duration in seconds for the sequence operations. Explicit, so that a repeat count and a delay can never trade
// places unnoticed (the constructor takes the delays first, RunRepeat the count first).
struct Seconds {
    constexpr explicit Seconds(float seconds) : value(seconds) {}
    float value;
};

} // namespace Vorbex::Services::DevTools
