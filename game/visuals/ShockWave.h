/*
 * Holds the inputs of a shock wave effect; plain public fields, so whatever drives the wave writes
 * them directly.
 */
#pragma once

#include "engine/scene/MathTypes.h"
#include "game/visuals/ShaderEffect.h"

namespace Graphic {

class ShockWave : public ShaderEffect {
public:
    float Progress = 0.0f;
    float WaveWidth = 0.1f;
    float Force = 0.1f;
    Engine::Vector2 Origin{0.0f, 0.0f};

protected:
    void SetParameters(Engine::Material& target) override;
};

} // namespace Graphic
