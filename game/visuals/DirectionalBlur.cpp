/*
 * Feeds a blur shader its center and an eased strength. Awake checks the shader before making the
 * material; SetParameters then moves the easing on at each call, with its state kept in
 * actualProgress and progressVelocity.
 */
#include "game/visuals/DirectionalBlur.h"

#include "engine/log/Log.h"
#include "engine/math/MathFunctions.h"
#include "engine/settings/Screen.h"

namespace FX {

float DirectionalBlur::Dpi() {
    const float dpi = Engine::Screen::Dpi();
    return dpi <= 0.0f ? DefaultDpi : dpi;
}

void DirectionalBlur::Awake() {
    if (!shader || !shader->IsSupported()) {
        SetEnabled(false);
        Engine::Log::Error("Shader not supported");
        return;
    }
    MakeMaterial();
}

void DirectionalBlur::MaterialMade(Engine::Material& target) { target.SetFloat("_ScreenDensity", Dpi()); }

void DirectionalBlur::SetParameters(Engine::Material& target) {
    actualProgress = Engine::Math::SmoothDamp(actualProgress, Progress, progressVelocity, smoothTime);
    target.SetVector("_Center", AsShaderVector(ScreenSpaceCenter));
    // An actualProgress of 0.5 with blurStrength 2 at a density of 458 gives 458.
    target.SetFloat("_Progress", actualProgress * blurStrength * Dpi());
}

} // namespace FX
