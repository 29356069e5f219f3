/*
 * Plays and stops a video whose player and target texture are supplied from outside. Hiding
 * detaches the texture, pauses and returns to frame 0, so the next show starts from the beginning.
 */
#include "monetization/crosspromotion/CrossPromotionUIVideoManager.h"

#include "monetization/crosspromotion/CrossPromotionManager.h"

#include <stdexcept>

namespace Vorbex::Services::MetaGame::CrossPromotion {

Engine::Promise<ICrossPromotionUIManager::ModelPtr>
CrossPromotionUIVideoManager::ShowCrossPromo(const std::string& crossPromoId) {
    if (_videoPlayer != nullptr) {
        _videoPlayer->SetTargetTexture(_texture);
        _videoPlayer->Play();
        if (_videoPlayer->IsPrepared()) {
            // The next promotion of the format gets ready while this one plays.
            if (const auto manager = CrossPromotionManager::Instance())
                manager->Init(_crossPromotionModel->AdsFormatEnum).Done();
            // Written on the successful path only; a rejected show keeps the previous id.
            _crossPromotionModel->LoadedCrossPromoId = crossPromoId;
            return Engine::Promise<ModelPtr>::Resolved(_crossPromotionModel);
        }
    }
    return Engine::Promise<ModelPtr>::Rejected(std::runtime_error("Video is not ready to be displayed"));
}

void CrossPromotionUIVideoManager::HideCrossPromo() {
    if (_videoPlayer == nullptr) return;
    _videoPlayer->SetTargetTexture(nullptr);
    _videoPlayer->Pause();
    _videoPlayer->SetFrame(0);
}

} // namespace Vorbex::Services::MetaGame::CrossPromotion
