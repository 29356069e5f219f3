#pragma once

#include "engine/texture/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace Tirvane::Utils {

// Pictures in the designer assets are named; headless, a named picture is a sprite of a blank one-pixel texture
// that carries the name. The empty name stands for no picture.
std::shared_ptr<Engine::Sprite> NamedSprite(const std::string& name);
std::vector<std::shared_ptr<Engine::Sprite>> NamedSprites(const std::vector<std::string>& names);

} // namespace Tirvane::Utils
