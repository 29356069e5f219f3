/*
 * Counts frames over stretches of unscaled time and, at the end of each, writes their average rate
 * to the object's text.
 */
#include "platform/console/FpsCounter.h"

#include "engine/scene/Time.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace Platform::Console {

void FpsCounter::Update() {
    ++frames_;
    elapsed_ += Engine::Time::UnscaledDeltaTime();
    if (elapsed_ < kInterval) return;
    // Divides by the time really elapsed, not by kInterval: 31 frames in 0.52 seconds give 59.6,
    // shown as 60.
    fps_ = static_cast<int>(std::lround(static_cast<float>(frames_) / elapsed_));
    frames_ = 0;
    elapsed_ = 0.0f;
    if (const auto text = GetComponent<Engine::Text>()) text->SetText(std::to_string(fps_) + " FPS");
}

} // namespace Platform::Console
