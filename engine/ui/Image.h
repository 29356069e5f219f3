#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/texture/Sprite.h"

#include <memory>
#include <utility>

namespace Engine {

// An image widget: a sprite tinted by a colour, filled to a fraction.
class Image : public Behaviour {
public:
    Image() = default;

    const std::shared_ptr<Engine::Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite) { sprite_ = std::move(sprite); }
    Engine::Color GetColor() const { return color_; }
    void SetColor(const Engine::Color& color) { color_ = color; }
    // In [0, 1]; values outside are clamped.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount); }

private:
    std::shared_ptr<Engine::Sprite> sprite_;
    Engine::Color color_ = Engine::Color::White();
    float fillAmount_ = 1.0f;
};

} // namespace Engine
