#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

// Draws the particles of the particle system on its object with its material.
class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer() = default;
};

} // namespace Engine
