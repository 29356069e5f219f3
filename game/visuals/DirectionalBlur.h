#pragma once

#include "engine/scene/MathTypes.h"
#include "game/visuals/ShaderEffect.h"

namespace FX {

// A blur toward a screen point whose strength eases toward Progress and scales with the screen's density.
class DirectionalBlur : public ShaderEffect {
public:
    static constexpr float DefaultDpi = 458.0f;

    float smoothTime = 0.0f;
    float Progress = 0.0f;
    float blurStrength = 0.0f;
    Engine::Vector2 ScreenSpaceCenter{0.0f, 0.0f};
    float actualProgress = 0.0f;
    float progressVelocity = 0.0f;

    // The screen's density; DefaultDpi when the screen reports none.
    static float Dpi();

    void Awake() override;

protected:
    void SetParameters(Engine::Material& target) override;
    void MaterialMade(Engine::Material& target) override;
};

} // namespace FX
