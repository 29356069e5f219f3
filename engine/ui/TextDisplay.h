#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <utility>

namespace Engine {

// What a text component shows and in which colour; the kinds differ only in where they draw and their first colour.
class TextDisplay : public Behaviour {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    Engine::Color GetColor() const { return color_; }
    void SetColor(const Engine::Color& color) { color_ = color; }

protected:
    explicit TextDisplay(const Engine::Color& color) : color_(color) {}

private:
    std::string text_;
    Engine::Color color_;
};

} // namespace Engine
