#pragma once

#include "engine/math/Color.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/MathTypes.h"
#include "engine/texture/Texture2D.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform::Painting {

// One brush dab, as recorded for tests: where (texture coordinate and the pixel it falls on), how big (diameter
// in pixels) and in which colour.
struct PaintDab {
    Engine::Vector2 textureCoord{0.0f, 0.0f};
    Engine::Vector2 pixel{0.0f, 0.0f};
    float size = 0.0f;
    Engine::Color color;
};

// Our stand-in for the texture-painting package's canvas: on an object with a renderer and a mesh collider,
// prepared when asked, it paints into a texture of its own that its renderer's own material shows as its main
// texture. Painters reach it through its mesh collider while it is enabled and prepared.
class PaintCanvas : public Engine::Behaviour {
public:
    PaintCanvas() = default;
    // A copy paints apart: it prepares its own texture.
    PaintCanvas(const PaintCanvas& other)
        : Engine::Behaviour(other), textureWidth(other.textureWidth), textureHeight(other.textureHeight) {}

    // The paint texture's size when the material has no main texture to start from.
    std::int32_t textureWidth = 512;
    std::int32_t textureHeight = 512;

    // Makes the paint texture, a copy of the material's main texture (else transparent black), and shows it.
    // False (logged) without a renderer with a material. Preparing again starts afresh.
    bool Prepare();
    bool IsPrepared() const { return texture_ != nullptr; }
    const std::shared_ptr<Engine::Texture2D>& PaintTexture() const { return texture_; }
    Engine::Ref<Engine::MeshCollider> Collider() const { return GetComponent<Engine::MeshCollider>(); }

    // A round dab centred on the texture coordinate (wrapped into the texture), sent to the device at once.
    // Nothing before Prepare.
    void Dab(const Engine::Vector2& textureCoord, float size, const Engine::Color& color);
    const std::vector<PaintDab>& Dabs() const { return dabs_; }

private:
    std::shared_ptr<Engine::Texture2D> texture_;
    std::vector<PaintDab> dabs_;
};

} // namespace Platform::Painting
