#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <vector>

namespace Engine {

// What draws an object. Headless it draws nothing; what it would show is readable: its material, and every
// material given to it, in order.
class Renderer : public Behaviour {
public:
    // The material shown, shared with whoever else shows it; null when none.
    const std::shared_ptr<Engine::Material>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Engine::Material> material);
    // This renderer's own material: at first use a copy of the shared one, which it shows from then on, so
    // changing it changes no other renderer. Null when there is no material.
    const std::shared_ptr<Engine::Material>& Material();
    // Shown as this renderer's own material.
    void SetMaterial(std::shared_ptr<Engine::Material> material);

    const std::vector<std::shared_ptr<Engine::Material>>& MaterialsShown() const { return shown_; }

protected:
    Renderer() = default;
    // A copy shows the same shared material and makes its own copy when asked for one.
    Renderer(const Renderer& other) : Behaviour(other), material_(other.material_) {}

private:
    std::shared_ptr<Engine::Material> material_;
    bool ownsMaterial_ = false;
    std::vector<std::shared_ptr<Engine::Material>> shown_;
};

} // namespace Engine
