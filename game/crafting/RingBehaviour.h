#pragma once

#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace Tirvane {

// What a made setting is: its jewel shape and metal.
class RingBehaviour : public Engine::Behaviour {
public:
    std::int32_t ShapeIndex() const { return shapeIndex_; }
    void SetShapeIndex(std::int32_t value) { shapeIndex_ = value; }
    std::int32_t MaterialIndex() const { return materialIndex_; }
    void SetMaterialIndex(std::int32_t value) { materialIndex_ = value; }

private:
    std::int32_t shapeIndex_ = 0;
    std::int32_t materialIndex_ = 0;
};

} // namespace Tirvane
