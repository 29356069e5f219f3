/*
 * Copies the wave's current values to the material before each draw, padding the 2D origin to four
 * components.
 */
#include "game/visuals/ShockWave.h"

namespace Graphic {

void ShockWave::SetParameters(Engine::Material& target) {
    target.SetFloat("_Progress", Progress);
    target.SetFloat("_Width", WaveWidth);
    target.SetFloat("_Force", Force);
    target.SetVector("_Origin", AsShaderVector(Origin));
}

} // namespace Graphic
