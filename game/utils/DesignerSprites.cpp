/*
 * Makes a sprite from a bare name by wrapping a fresh one-by-one texture, with the name set on
 * both texture and sprite.
 */
#include "game/utils/DesignerSprites.h"

#include "engine/texture/Texture2D.h"

namespace Tirvane::Utils {

std::shared_ptr<Engine::Sprite> NamedSprite(const std::string& name) {
    if (name.empty()) return nullptr;
    auto texture = std::make_shared<Engine::Texture2D>(1, 1);
    texture->SetName(name);
    auto sprite = Engine::Sprite::Create(texture, Engine::Rect{0.0f, 0.0f, 1.0f, 1.0f}, Engine::Vector2{0.5f, 0.5f});
    sprite->SetName(name);
    return sprite;
}

std::vector<std::shared_ptr<Engine::Sprite>> NamedSprites(const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    sprites.reserve(names.size());
    // Empty names add null entries instead of being dropped, so index i in the result matches
    // index i in names.
    for (const auto& name : names) sprites.push_back(NamedSprite(name));
    return sprites;
}

} // namespace Tirvane::Utils
