#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

// Draws a flat picture with the renderer's material. Headless, only its material is kept.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
};

} // namespace Engine
