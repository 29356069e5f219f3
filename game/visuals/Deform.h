/*
 * Declares a shader effect whose public fields SetParameters copies into the material, so a
 * changed field takes effect at the next call.
 */
#pragma once

#include "engine/scene/MathTypes.h"
#include "engine/texture/Texture.h"
#include "game/visuals/ShaderEffect.h"

#include <memory>

namespace Graphic {

class Deform : public ShaderEffect {
public:
    float Progress = 0.0f;
    float Force = 0.0f;
    float Gradient = 1.0f;
    Engine::Vector2 Offset{0.0f, 0.0f};
    Engine::Vector2 Scale{1.0f, 1.0f};
    std::shared_ptr<Engine::Texture> Mask;

protected:
    void SetParameters(Engine::Material& target) override;
};

} // namespace Graphic
