/*
 * Creates sprites after checking that their rectangle lies within the texture. Create makes the
 * checks and the constructor merely stores the values, so new ways of building a sprite should go
 * through Create.
 */
#include "engine/texture/Sprite.h"

#include "engine/core/ArgumentNullError.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

// Shortens a number for the error message: std::to_string gives six decimals, so 12.500000 becomes
// "12.5" and 100.000000 becomes "100".
std::string Text(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

} // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Engine::Rect& rect,
                                       const Vector2& pivot, float pixelsPerUnit) {
    if (!texture) throw ArgumentNullError("texture");
    const bool finite = std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
                        std::isfinite(rect.height);
    // Touching the far edge is allowed: in a texture 64 wide, x = 48 with width 16 ends at 64 and
    // passes, while x = 49 ends at 65 and fails.
    const bool inside = finite && rect.width > 0.0f && rect.height > 0.0f && rect.x >= 0.0f && rect.y >= 0.0f &&
                        rect.XMax() <= static_cast<float>(texture->Width()) &&
                        rect.YMax() <= static_cast<float>(texture->Height());
    if (!inside)
        throw std::invalid_argument("Could not create a sprite of (" + Text(rect.x) + ", " + Text(rect.y) + ", " +
                                    Text(rect.width) + ", " + Text(rect.height) + ") from texture '" +
                                    texture->Name() + "' of " + std::to_string(texture->Width()) + "x" +
                                    std::to_string(texture->Height()) + ".");
    // make_shared needs a public constructor; the private Key type marks it as meant for Create.
    return std::make_shared<Sprite>(Key{}, std::move(texture), rect, pivot, pixelsPerUnit);
}

Sprite::Sprite(Key, std::shared_ptr<Texture2D> texture, const Engine::Rect& rect, const Vector2& pivot,
               float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}

} // namespace Engine
