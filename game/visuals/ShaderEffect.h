#pragma once

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/Behaviour.h"
#include "engine/texture/RenderTexture.h"

#include <memory>

// A full-screen effect on a camera: one material made from its shader, given the effect's parameters and drawn
// through each rendered frame.
class ShaderEffect : public Engine::Behaviour {
public:
    std::shared_ptr<Engine::Shader> shader;
    std::shared_ptr<Engine::Material> material;

    void Awake() override;
    void OnRenderImage(const std::shared_ptr<Engine::RenderTexture>& source,
                       const std::shared_ptr<Engine::RenderTexture>& destination) override;

protected:
    virtual void SetParameters(Engine::Material& target) = 0;
    // Called once the material exists.
    virtual void MaterialMade(Engine::Material& /*target*/) {}
    // The material from the shader when there is none yet; false without a shader.
    bool MakeMaterial();
};

// The shader's four-component form of a 2D value.
inline Engine::Vector4 AsShaderVector(const Engine::Vector2& value) { return {value.x, value.y, 0.0f, 0.0f}; }
