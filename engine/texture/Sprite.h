#pragma once

#include "engine/scene/MathTypes.h"
#include "engine/texture/Asset.h"
#include "engine/texture/Rect.h"
#include "engine/texture/Texture2D.h"

#include <memory>

namespace Engine {

// A rectangle of a texture with a pivot, as images draw it. Immutable; shared.
class Sprite : public Asset {
    struct Key {};

public:
    // `rect` in pixels of the texture, inside it, with a positive width and height; `pivot` relative to the
    // rectangle ((0.5, 0.5) is its centre). Throws ArgumentNullError for no texture and std::invalid_argument
    // for a rectangle that is empty or leaves the texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Engine::Rect& rect,
                                          const Vector2& pivot, float pixelsPerUnit = 100.0f);

    Sprite(Key, std::shared_ptr<Texture2D> texture, const Engine::Rect& rect, const Vector2& pivot,
           float pixelsPerUnit);

    const std::shared_ptr<Texture2D>& Texture() const { return texture_; }
    const Engine::Rect& Rect() const { return rect_; }
    // Where the rectangle lies in the texture (the same: sprites are not packed).
    const Engine::Rect& TextureRect() const { return rect_; }
    // The pivot in pixels from the rectangle's lower-left corner.
    Vector2 Pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
    // The pivot relative to the rectangle, as given to Create.
    const Vector2& NormalizedPivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }

private:
    std::shared_ptr<Texture2D> texture_;
    Engine::Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
};

} // namespace Engine
