#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "monetization/crosspromotion/CROSSPROMOTION_FORMAT.h"
#include "monetization/crosspromotion/CrossPromotionModel.h"

#include <memory>

namespace Vorbex::Services::MetaGame::CrossPromotion {

// The base of components that show one promotion of their format, picked when they are first enabled.
class CrossPromotionBehaviour : public Engine::Behaviour {
public:
    void OnEnable() override;

    // For its button: reports "CROSSPROMO_CLICKED" and opens the application's click link in the browser.
    virtual void OnClickAds();
    // Sizes the element to the format's media size, scaled to fit widthScale and heightScale of the screen.
    void ResizeElement(Engine::RectTransform& transform) const;

    bool IsLoading() const { return isLoading_; }
    void SetIsLoading(bool loading) { isLoading_ = loading; }

    CROSSPROMOTION_FORMAT adsFormat = CROSSPROMOTION_FORMAT::POPUP;
    Engine::Ref<Engine::Image> Image;
    Engine::Ref<Engine::Button> Button;
    float widthScale = 0.8f;
    float heightScale = 0.8f;
    std::shared_ptr<CrossPromotionModel> _promotion;
    bool alreadyEnabled = false;

protected:
    virtual void BeforeLoading() {}
    virtual void FailedPromotion() {}
    virtual void DisplayAds(const std::shared_ptr<CrossPromotionModel>& promotion) = 0;

private:
    bool isLoading_ = false;
};

} // namespace Vorbex::Services::MetaGame::CrossPromotion
