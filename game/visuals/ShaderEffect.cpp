#include "game/visuals/ShaderEffect.h"

#include "engine/texture/Graphics.h"

void ShaderEffect::Awake() { MakeMaterial(); }

bool ShaderEffect::MakeMaterial() {
    if (material) return true;
    if (!shader) return false;
    material = std::make_shared<Engine::Material>(shader);
    MaterialMade(*material);
    return true;
}

void ShaderEffect::OnRenderImage(const std::shared_ptr<Engine::RenderTexture>& source,
                                 const std::shared_ptr<Engine::RenderTexture>& destination) {
    // Without a shader there is nothing to draw through: the image goes on unchanged.
    if (!MakeMaterial()) {
        Engine::Graphics::Blit(source, destination);
        return;
    }
    SetParameters(*material);
    Engine::Graphics::Blit(source, destination, material);
}
