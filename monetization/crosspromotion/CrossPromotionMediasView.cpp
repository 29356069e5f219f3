/*
 * Connects a scene view to the shared CrossPromotionManager. Enabling the view requests a
 * promotion and, once it is shown, stores its model and id and reveals the video container or the
 * image. Disabling the view and tapping it use that stored pair to hide the promotion or open the
 * store, so both do nothing before a first success.
 */
#include "monetization/crosspromotion/CrossPromotionMediasView.h"

#include "engine/scene/Time.h"
#include "foundation/log/DovixLog.h"
#include "monetization/crosspromotion/CrossPromotionController.h"
#include "monetization/crosspromotion/CrossPromotionManager.h"

namespace Vorbex::Services::MetaGame::CrossPromotion {

namespace {

using UI::Orlacon::DovixLog;
using UI::Orlacon::LogSource;

} // namespace

void CrossPromotionMediasView::OnEnable() {
    // Both stay hidden until the promise resolves, so a rejected request leaves the place empty.
    if (videoContainer != nullptr) videoContainer->SetEnabled(false);
    if (image != nullptr) image->SetEnabled(false);
    const auto manager = CrossPromotionManager::Instance();
    if (manager == nullptr) return;
    BeforeLoadingCrossPromo();
    const Engine::Ref<CrossPromotionMediasView> self(this);
    manager->CheckAndShowCrossPromo(crossPromoFormat, location)
        .Then(
            [self](const std::shared_ptr<CrossPromotionModel>& model) {
                // The answer may arrive after the view was destroyed.
                if (self == nullptr) return;
                self->PromotedApplication = model;
                self->_crossPromoId = model->LoadedCrossPromoId;
                const bool video = CrossPromotionController::IsVideoFormat(self->crossPromoFormat);
                // A video format without a container assigned falls through to the image branch.
                if (video && self->videoContainer != nullptr) {
                    self->videoContainer->SetEnabled(true);
                } else if (self->image != nullptr) {
                    if (!model->Creatives.Contains(model->GetRandomCreativeId())) return;
                    self->image->SetEnabled(true);
                }
                self->AfterCrossPromoIsLoaded();
            },
            [](const std::exception_ptr& error) { DovixLog::LogWarning(LogSource::CrossPromotion, error); })
        .Done();
}

void CrossPromotionMediasView::OnDisable() {
    if (!PromotedApplication || !_crossPromoId) return;
    if (const auto manager = CrossPromotionManager::Instance()) manager->HideCrossPromo(*_crossPromoId);
}

void CrossPromotionMediasView::GoToStore() {
    if (!PromotedApplication) return;
    if (const auto manager = CrossPromotionManager::Instance())
        manager->ClickGoToStore(PromotedApplication, _crossPromoId.value_or(std::string()), resumeOverlay);
}

void CrossPromotionMediasView::ClickToResume() {
    if (resumeOverlay == nullptr) {
        DovixLog::LogWarning(LogSource::CrossPromotion,
                             "Need to defined a resumeOverlay in the CrossPromotionMediasView script");
        return;
    }
    // Reached only with an overlay assigned; otherwise time stays as it is. Normal speed is set
    // outright, not restored from an earlier value.
    Engine::Time::SetTimeScale(1.0f);
    resumeOverlay->SetActive(false);
}

} // namespace Vorbex::Services::MetaGame::CrossPromotion
