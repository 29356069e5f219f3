#include "monetization/crosspromotion/LoadedSprite.h"

#include "backend/media/Media.h"

namespace Vorbex::Services::MetaGame::CrossPromotion {

Engine::Promise<LoadedSprite::SpritePtr> LoadedSprite::Load(const std::optional<std::string>& url) {
    const auto state = state_;
    if (state->sprite) return Engine::Promise<SpritePtr>::Resolved(state->sprite);
    if (state->load && state->load->IsPending()) return *state->load;
    auto load = DevTools::Media::GetSprite(url).Then(
        [state](const SpritePtr& sprite) {
            state->sprite = sprite;
            return sprite;
        },
        [state](const std::exception_ptr& error) -> SpritePtr {
            state->load.reset();
            std::rethrow_exception(error);
        });
    // A load that settled at once is not kept: the sprite (or nothing, after a failure) is what counts.
    if (load.IsPending()) state->load = load;
    return load;
}

} // namespace Vorbex::Services::MetaGame::CrossPromotion
