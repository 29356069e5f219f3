#pragma once

#include "engine/scene/Behaviour.h"

namespace Platform::Console {

// The console's frames-per-second counter: twice a second of real time, the Text of its object (when it has
// one) shows the frames of that half second per second, as "<n> FPS".
class FpsCounter : public Engine::Behaviour {
public:
    static constexpr float kInterval = 0.5f;

    void Update() override;
    // The last figure shown (0 before the first).
    int Fps() const { return fps_; }

private:
    int frames_ = 0;
    float elapsed_ = 0.0f;
    int fps_ = 0;
};

} // namespace Platform::Console
