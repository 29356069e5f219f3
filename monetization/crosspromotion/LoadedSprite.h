#pragma once

#include "engine/promise/Promise.h"
#include "engine/texture/Sprite.h"

#include <memory>
#include <optional>
#include <string>

namespace Vorbex::Services::MetaGame::CrossPromotion {

// A sprite read once through the media cache and kept: calls made while it loads share that load, and a failed
// load is forgotten so that a later call tries again.
class LoadedSprite {
public:
    using SpritePtr = std::shared_ptr<Engine::Sprite>;

    // The sprite held (none until loaded).
    SpritePtr Get() const { return state_->sprite; }
    void Set(SpritePtr sprite) { state_->sprite = std::move(sprite); }

    Engine::Promise<SpritePtr> Load(const std::optional<std::string>& url);

private:
    struct State {
        SpritePtr sprite;
        std::optional<Engine::Promise<SpritePtr>> load;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace Vorbex::Services::MetaGame::CrossPromotion
