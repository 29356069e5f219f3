/*
 * Gives access to the clock held by the world; nothing here advances it. Readers take the current
 * values on each call, and the two setters write to the same clock after checking their argument.
 */
#include "engine/scene/Time.h"

#include "engine/log/Log.h"
#include "engine/scene/detail/World.h"

namespace Engine {
namespace {
const Detail::Clock& Clock() { return Detail::TheWorld().clock; }
} // namespace

float Time::DeltaTime() {
    const auto& clock = Clock();
    // The same call thus serves both Update and FixedUpdate code: the flag on the clock decides
    // which delta is returned.
    return clock.inFixedStep ? clock.fixedDeltaTime : static_cast<float>(clock.deltaTime);
}
float Time::UnscaledDeltaTime() { return static_cast<float>(Clock().unscaledDeltaTime); }
float Time::GameTime() { return static_cast<float>(GameTimeAsDouble()); }
double Time::GameTimeAsDouble() {
    const auto& clock = Clock();
    return clock.inFixedStep ? clock.fixedTime : clock.time;
}
float Time::UnscaledTime() { return static_cast<float>(Clock().unscaledTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(Clock().realtime); }
double Time::RealtimeSinceStartupAsDouble() { return Clock().realtime; }
float Time::FixedTime() { return static_cast<float>(Clock().fixedTime); }
float Time::TimeScale() { return Clock().timeScale; }

void Time::SetTimeScale(float scale) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too;
    // the old scale then stays.
    if (!(scale >= 0.0f)) {
        Log::Error("The time scale cannot be negative.");
        return;
    }
    Detail::TheWorld().clock.timeScale = scale;
}

float Time::FixedDeltaTime() { return Clock().fixedDeltaTime; }

void Time::SetFixedDeltaTime(float seconds) {
    // NaN is refused here as well, and so is 0.
    if (!(seconds > 0.0f)) {
        Log::Error("The fixed delta time must be above 0.");
        return;
    }
    Detail::TheWorld().clock.fixedDeltaTime = seconds;
}

int Time::FrameCount() { return Clock().frameCount; }

} // namespace Engine
