#pragma once

#include "engine/math/Ray.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <string>

namespace Tirvane {

// An object uncovered by rubbing away its tagged children with a ray while the pointer is held.
class RubbableObject : public Engine::Behaviour {
public:
    RubbableObject() = default;
    RubbableObject(const RubbableObject&) = default;

    bool Discovered = false;
    std::string _rubbableTag;
    std::int32_t _gridSize = 0;
    float _cubeSize = 0.0f;
    float _offset = 0.0f;
    bool _drawGizmos = false;
    std::int32_t _triggersCount = 0;

    void Start() override;
    void CastRay(const Engine::Ray& ray);

private:
    void CountTriggers();
};

namespace Digging {

class DiggableObject : public RubbableObject {
public:
    DiggableObject() = default;
    DiggableObject(const DiggableObject&) = default;
};

} // namespace Digging
} // namespace Tirvane
