#pragma once

#include "engine/math/Color.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/Shader.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

class Texture;

// A shader with its parameter values. Shared by the renderers that show it; a copy has its own values.
// Getters of a parameter that is not set (or set with another kind) give 0, a zero vector, clear black or null.
class Material {
public:
    // The material takes the shader's name as its own.
    explicit Material(std::shared_ptr<Shader> shader);
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Shader>& GetShader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }

    // The main colour, "_Color"; white until set.
    Color GetColor() const;
    void SetColor(const Color& color);

    void SetFloat(std::string_view name, float value) { properties_.Set(name, value); }
    float GetFloat(std::string_view name) const { return properties_.Get<float>(name).value_or(0.0f); }
    void SetVector(std::string_view name, const Vector4& value) { properties_.Set(name, value); }
    Vector4 GetVector(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value) { properties_.Set(name, value); }
    Color GetColor(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const { return properties_.Has(name); }

    // The main texture, "_MainTex".
    std::shared_ptr<Texture> MainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(kMainTexture, std::move(texture)); }

    const MaterialProperties& Properties() const { return properties_; }

    static constexpr std::string_view kMainColor = "_Color";
    static constexpr std::string_view kMainTexture = "_MainTex";

private:
    std::string name_;
    std::shared_ptr<Shader> shader_;
    MaterialProperties properties_;
};

} // namespace Engine
