/*
 * Holds the settings of a dissolve effect, which SetParameters hands to the material.
 */
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/MathTypes.h"
#include "engine/texture/Texture.h"
#include "game/visuals/ShaderEffect.h"

#include <memory>

// A dissolve pattern over the screen that follows the camera.
class Dissolve : public ShaderEffect {
public:
    float Progress = 0.0f;
    float Gradient = 1.0f;
    // Overwritten by each SetParameters call, so a value set from outside does not last.
    Engine::Vector2 Offset{0.0f, 0.0f};
    Engine::Vector2 Scale{1.0f, 1.0f};
    std::shared_ptr<Engine::Texture> DissolveMask;
    Engine::Color DissolveColor;
    // At 0 the offset stays zero wherever the object moves.
    float PerspectiveFactor = 1.0f;

protected:
    void SetParameters(Engine::Material& target) override;
};
