/*
 * Passes the dissolve settings to the material after deriving the pattern's offset from the
 * object's position.
 */
#include "game/visuals/Dissolve.h"

#include "engine/scene/Transform.h"

void Dissolve::SetParameters(Engine::Material& target) {
    const Engine::Vector3 position = GetTransform()->Position();
    // Position (2, 3) with a factor of 0.5 gives (1, 1.5).
    Offset = Engine::Vector2(position.x, position.y) * PerspectiveFactor;
    target.SetFloat("_Gradient", Gradient);
    target.SetFloat("_Progress", Progress);
    target.SetVector("_Offset", AsShaderVector(Offset));
    target.SetVector("_Scale", AsShaderVector(Scale));
    target.SetTexture("_Mask", DissolveMask);
    target.SetColor("_DissolveColor", DissolveColor);
}
