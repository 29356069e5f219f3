/*
 * Builds a material from a shader and stores its parameters by name in one property table. A name
 * holds one value of one kind, so SetFloat on a name set by SetColor replaces the colour, and
 * GetColor then gives its fallback.
 */
#include "engine/render/Material.h"

#include "engine/texture/Texture.h"

namespace Engine {

// name_ is declared before shader_, so the name is read before the move empties the parameter.
Material::Material(std::shared_ptr<Shader> shader)
    : name_(shader ? shader->Name() : std::string()), shader_(std::move(shader)) {}

Color Material::GetColor() const { return properties_.Get<Color>(kMainColor).value_or(Color::White()); }
void Material::SetColor(const Color& color) { properties_.Set(kMainColor, color); }

Vector4 Material::GetVector(std::string_view name) const {
    return properties_.Get<Vector4>(name).value_or(Vector4(0.0f));
}

Color Material::GetColor(std::string_view name) const {
    return properties_.Get<Color>(name).value_or(Color{0.0f, 0.0f, 0.0f, 0.0f});
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    properties_.Set(name, std::move(texture));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    return properties_.Get<std::shared_ptr<Texture>>(name).value_or(nullptr);
}

} // namespace Engine
