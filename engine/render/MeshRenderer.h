#pragma once

#include "engine/render/Renderer.h"

#include <string>
#include <utility>

namespace Engine {

// Draws the object's mesh (its mesh filter's). Headless, it also keeps the name of the sorting layer it draws in.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;

    const std::string& SortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }

private:
    std::string sortingLayerName_ = "Default";
};

} // namespace Engine
