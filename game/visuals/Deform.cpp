/*
 * Hands the deform settings to the effect's material as shader properties, with Mask going to the
 * property named _DeformTexture.
 */
#include "game/visuals/Deform.h"

namespace Graphic {

void Deform::SetParameters(Engine::Material& target) {
    target.SetFloat("_Gradient", Gradient);
    target.SetFloat("_Force", Force);
    target.SetFloat("_Progress", Progress);
    target.SetVector("_Offset", AsShaderVector(Offset));
    target.SetVector("_Scale", AsShaderVector(Scale));
    target.SetTexture("_DeformTexture", Mask);
}

} // namespace Graphic
