/*
 * Loads one promotion when a component is first enabled and handles its click and its size.
 * OnEnable hides the image and button, asks CrossPromotionController for a weighted pick, then
 * stores it in _promotion and passes it to the subclass's DisplayAds. OnClickAds and ResizeElement
 * read _promotion, so they do nothing until the pick has arrived.
 */
#include "monetization/crosspromotion/CrossPromotionBehaviour.h"

#include "engine/settings/Application.h"
#include "engine/settings/Screen.h"
#include "foundation/log/DovixLog.h"
#include "foundation/threading/PromiseExtensions.h"
#include "monetization/crosspromotion/CrossPromotionClick.h"
#include "monetization/crosspromotion/CrossPromotionController.h"

#include <algorithm>

namespace Vorbex::Services::MetaGame::CrossPromotion {

void CrossPromotionBehaviour::OnEnable() {
    // The flag is never cleared here, so disabling and enabling the component again keeps the
    // first pick, and a failed load is not tried again.
    if (alreadyEnabled) return;
    alreadyEnabled = true;
    if (Image != nullptr) Image->SetEnabled(false);
    if (Button != nullptr) Button->SetEnabled(false);
    BeforeLoading();
    SetIsLoading(true);
    // The load can outlive the component, so the callbacks hold a Ref and compare it with null
    // before touching any member.
    const Engine::Ref<CrossPromotionBehaviour> self(this);
    auto shown = CrossPromotionController::GetRandomCrossPromo(adsFormat).Then(
        [self](const std::shared_ptr<CrossPromotionModel>& model) {
            if (self == nullptr) return;
            self->_promotion = model;
            // The loading flag is still set at this point; this class clears it only on failure.
            // The model can also be an empty one, since an empty list is not an error.
            self->DisplayAds(model);
        });
    // Attached to the promise after the display step, so an exception from DisplayAds ends here as
    // well as a failed load.
    Tools::Extensions::PromiseExtensions::CatchInMainThread(shown, [self](const std::exception_ptr& error) {
        UI::Orlacon::DovixLog::LogWarning(UI::Orlacon::LogSource::CrossPromotion, error);
        if (self == nullptr) return;
        self->FailedPromotion();
        self->SetIsLoading(false);
    }).Done();
}

void CrossPromotionBehaviour::OnClickAds() {
    if (!_promotion || !_promotion->ClickTrackingLinks) return;
    const auto link = _promotion->ClickTrackingLinks->GetURL(std::nullopt, std::nullopt);
    // Without a link there is nothing to open, so no click is reported either.
    if (!link) return;
    SendPromotionClickedEvent("CROSSPROMO_CLICKED", *_promotion);
    Engine::Application::OpenURL(*link);
}

void CrossPromotionBehaviour::ResizeElement(Engine::RectTransform& transform) const {
    if (!_promotion || !_promotion->FormatConfig) return;
    const float width = static_cast<float>(_promotion->FormatConfig->Width);
    const float height = static_cast<float>(_promotion->FormatConfig->Height);
    // A media size of 0 has no scale to fit.
    if (width <= 0.0f || height <= 0.0f) return;
    // The smaller ratio keeps the aspect ratio and fits both limits. A 900 x 1500 format on a 1080
    // x 1920 screen with factors of 0.8 gives min(864 / 900, 1536 / 1500) = 0.96, so 864 x 1440.
    const float scale = std::min(widthScale * static_cast<float>(Engine::Screen::Width()) / width,
                                 heightScale * static_cast<float>(Engine::Screen::Height()) / height);
    transform.SetSizeDelta({width * scale, height * scale});
}

} // namespace Vorbex::Services::MetaGame::CrossPromotion
