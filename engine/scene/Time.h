#pragma once

namespace Engine {

// The frame loop's clocks, in seconds. Scaled time advances by the frame's delta times the time scale; unscaled
// time by the frame's delta; real time by the real time the frame took (the frame's delta when a test steps
// without giving one). Inside FixedUpdate, DeltaTime() is the fixed delta and GameTime() the fixed time.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Scaled seconds since start-up (the engine's `time`).
    static float GameTime();
    static double GameTimeAsDouble();
    static float UnscaledTime();
    static float RealtimeSinceStartup();
    static double RealtimeSinceStartupAsDouble();
    static float FixedTime();
    // 1 by default; 0 stops scaled time. Negative values are refused (logged).
    static float TimeScale();
    static void SetTimeScale(float scale);
    // 0.02 by default; values of 0 or less are refused (logged).
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // Frames begun since start-up: 0 before the first, 1 during the first.
    static int FrameCount();
};

} // namespace Engine
