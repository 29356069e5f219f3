/*
 * Feeds the parameters of full-screen effects to their materials. ShaderEffect creates the
 * material and calls SetParameters before each draw, so values changed on a component show in the
 * next rendered image. The directional blur also checks its shader up front and smooths its
 * progress over time.
 */
#include "engine/log/Log.h"
#include "engine/math/MathFunctions.h"
#include "engine/settings/Screen.h"
#include "engine/scene/Transform.h"
#include "game/visuals/Deform.h"
#include "game/visuals/DirectionalBlur.h"
#include "game/visuals/Dissolve.h"
#include "game/visuals/ShockWave.h"

void Dissolve::SetParameters(Engine::Material& target) {
    const Engine::Vector3 position = GetTransform()->Position();
    // Offset is derived from the object's world position on each draw, so a value set from outside
    // is overwritten here.
    Offset = Engine::Vector2(position.x, position.y) * PerspectiveFactor;
    target.SetFloat("_Gradient", Gradient);
    target.SetFloat("_Progress", Progress);
    target.SetVector("_Offset", AsShaderVector(Offset));
    target.SetVector("_Scale", AsShaderVector(Scale));
    target.SetTexture("_Mask", DissolveMask);
    target.SetColor("_DissolveColor", DissolveColor);
}

namespace Graphic {

void Deform::SetParameters(Engine::Material& target) {
    target.SetFloat("_Gradient", Gradient);
    target.SetFloat("_Force", Force);
    target.SetFloat("_Progress", Progress);
    target.SetVector("_Offset", AsShaderVector(Offset));
    target.SetVector("_Scale", AsShaderVector(Scale));
    target.SetTexture("_DeformTexture", Mask);
}

void ShockWave::SetParameters(Engine::Material& target) {
    target.SetFloat("_Progress", Progress);
    target.SetFloat("_Width", WaveWidth);
    target.SetFloat("_Force", Force);
    target.SetVector("_Origin", AsShaderVector(Origin));
}

} // namespace Graphic

namespace FX {

float DirectionalBlur::Dpi() {
    // Some platforms report no usable density as zero or less; the default keeps the blur from
    // being multiplied down to nothing.
    const float dpi = Engine::Screen::Dpi();
    return dpi <= 0.0f ? DefaultDpi : dpi;
}

void DirectionalBlur::Awake() {
    // The support check comes before MakeMaterial, so no material is built here from a shader that
    // cannot run; disabling the component takes the effect out of use.
    if (!shader || !shader->IsSupported()) {
        SetEnabled(false);
        Engine::Log::Error("Shader not supported");
        return;
    }
    MakeMaterial();
}

// Runs only when MakeMaterial creates the material, so the density is set once and not per draw.
void DirectionalBlur::MaterialMade(Engine::Material& target) { target.SetFloat("_ScreenDensity", Dpi()); }

void DirectionalBlur::SetParameters(Engine::Material& target) {
    // Each draw advances the smoothing one step toward Progress, which makes this call stateful:
    // an extra call would speed the blur up.
    actualProgress = Engine::Math::SmoothDamp(actualProgress, Progress, progressVelocity, smoothTime);
    target.SetVector("_Center", AsShaderVector(ScreenSpaceCenter));
    // Scaling by density makes the value at 320 dpi twice that at 160 for the same progress and
    // strength.
    target.SetFloat("_Progress", actualProgress * blurStrength * Dpi());
}

} // namespace FX
