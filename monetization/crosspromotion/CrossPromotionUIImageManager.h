#pragma once

#include "monetization/crosspromotion/ICrossPromotionUIManager.h"

namespace Vorbex::Services::MetaGame::CrossPromotion {

// A prepared picture promotion: nothing to play, so showing only marks the promotion as shown.
class CrossPromotionUIImageManager : public ICrossPromotionUIManager {
public:
    explicit CrossPromotionUIImageManager(ModelPtr crossPromotionModel)
        : _crossPromotionModel(std::move(crossPromotionModel)) {}

    Engine::Promise<ModelPtr> ShowCrossPromo(const std::string& crossPromoId) override;
    void HideCrossPromo() override {}

    ModelPtr _crossPromotionModel;
};

} // namespace Vorbex::Services::MetaGame::CrossPromotion
