#pragma once

#include "engine/scene/Ref.h"
#include "engine/texture/RenderTexture.h"
#include "engine/video/VideoPlayer.h"
#include "monetization/ads/AD_TYPE.h"
#include "monetization/crosspromotion/ICrossPromotionUIManager.h"

#include <memory>

namespace Vorbex::Services::MetaGame::CrossPromotion {

// A prepared video promotion: its paused player, which plays into the shared texture while shown.
class CrossPromotionUIVideoManager : public ICrossPromotionUIManager {
public:
    CrossPromotionUIVideoManager(ModelPtr crossPromotionModel, Engine::Ref<Engine::VideoPlayer> videoPlayer,
                                 std::shared_ptr<Engine::RenderTexture> texture)
        : _crossPromotionModel(std::move(crossPromotionModel)), _videoPlayer(std::move(videoPlayer)),
          _texture(std::move(texture)) {}

    // Plays into the texture. Prepared: starts preparing the format's next promotion and resolves with the model;
    // otherwise rejects with "Video is not ready to be displayed".
    Engine::Promise<ModelPtr> ShowCrossPromo(const std::string& crossPromoId) override;
    // No texture, paused at frame 0 (when the player still exists).
    void HideCrossPromo() override;
    void TrackImpression(Monetization::AdType::AD_TYPE /*adType*/) {}

    ModelPtr _crossPromotionModel;
    Engine::Ref<Engine::VideoPlayer> _videoPlayer;
    std::shared_ptr<Engine::RenderTexture> _texture;
};

} // namespace Vorbex::Services::MetaGame::CrossPromotion
