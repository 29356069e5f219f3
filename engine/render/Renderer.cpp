/*
 * Switches a renderer between a shared material and its own, with ownsMaterial_ telling which
 * material_ is. Both setters append to the shown list, nulls included; the copy made by Material()
 * is not appended.
 */
#include "engine/render/Renderer.h"

namespace Engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Engine::Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
    shown_.push_back(material_);
}

const std::shared_ptr<Engine::Material>& Renderer::Material() {
    // Copies once: later calls return the same instance until SetSharedMaterial clears the flag.
    if (material_ && !ownsMaterial_) {
        auto copy = std::make_shared<Engine::Material>(*material_);
        copy->SetName(material_->Name() + " (Instance)");
        material_ = std::move(copy);
        ownsMaterial_ = true;
    }
    return material_;
}

void Renderer::SetMaterial(std::shared_ptr<Engine::Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = material_ != nullptr;
    shown_.push_back(material_);
}

} // namespace Engine
