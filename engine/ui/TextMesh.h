#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <utility>

namespace Engine {

// A text shown in the 3D scene (drawn by the object's mesh renderer): what it shows and in which colour.
class TextMesh : public Behaviour {
public:
    TextMesh() = default;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    Engine::Color GetColor() const { return color_; }
    void SetColor(const Engine::Color& color) { color_ = color; }

private:
    std::string text_;
    Engine::Color color_ = Engine::Color::White();
};

} // namespace Engine
