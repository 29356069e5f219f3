#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/MathTypes.h"

#include <functional>

namespace Tirvane::Cutting {

// The cutting sample's swipe: while a drag lasts it keeps the viewport points of its start and end, and on the
// release it tells who listens the line as the cutter takes it.
class ScreenLineRenderer : public Engine::Behaviour {
public:
    using LineDrawnHandler =
        std::function<void(const Engine::Vector3& begin, const Engine::Vector3& end, const Engine::Vector3& depth)>;

    Engine::Event<const Engine::Vector3&, const Engine::Vector3&, const Engine::Vector3&> OnLineDrawn;

    void Update() override;

    bool Dragging() const { return dragging_; }
    Engine::Vector3 Start() const { return start_; }
    Engine::Vector3 End() const { return end_; }

private:
    bool dragging_ = false;
    Engine::Vector3 start_{0.0f};
    Engine::Vector3 end_{0.0f};
};

} // namespace Tirvane::Cutting
