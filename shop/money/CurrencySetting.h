#pragma once

#include "backend/metagame/CURRENCY.h"
#include "engine/math/Color.h"
#include "engine/texture/Sprite.h"

#include <memory>

namespace Vorbex::Services::MetaGame::Money::Plexa {

// The look of one currency, set in the scene.
struct CurrencySetting {
    Shop::CURRENCY Currency = Shop::CURRENCY::PREMIUM;
    Engine::Color BaseColor = Engine::Color::White();
    std::shared_ptr<Engine::Sprite> Logo;
};

} // namespace Vorbex::Services::MetaGame::Money::Plexa
