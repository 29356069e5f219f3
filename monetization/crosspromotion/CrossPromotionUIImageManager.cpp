/*
 * Marks the shared model with the shown id and hands it back in a promise that is already
 * resolved.
 */
#include "monetization/crosspromotion/CrossPromotionUIImageManager.h"

namespace Vorbex::Services::MetaGame::CrossPromotion {

Engine::Promise<ICrossPromotionUIManager::ModelPtr>
CrossPromotionUIImageManager::ShowCrossPromo(const std::string& crossPromoId) {
    _crossPromotionModel->LoadedCrossPromoId = crossPromoId;
    return Engine::Promise<ModelPtr>::Resolved(_crossPromotionModel);
}

} // namespace Vorbex::Services::MetaGame::CrossPromotion
