/*
 * Fills one hub row from a promotion model: Init waits for the icon, then sets it and connects the
 * button to OnClick.
 */
#include "monetization/hub/AppLineBehaviour.h"

#include "engine/settings/Application.h"
#include "monetization/crosspromotion/CrossPromotionClick.h"

namespace Vorbex::Services::MetaGame::HubApps {

namespace {

void OnClick(const std::shared_ptr<CrossPromotion::CrossPromotionModel>& model) {
    // Reported first, so a click counts even when the model has no link to open.
    CrossPromotion::SendPromotionClickedEvent("HUB_APP_CLICKED", *model);
    if (!model->ClickTrackingLinks) return;
    if (const auto link = model->ClickTrackingLinks->GetURL(std::nullopt, std::nullopt)) {
        Engine::Application::OpenURL(*link);
    }
}

} // namespace

void AppLineBehaviour::Init(const std::shared_ptr<CrossPromotion::CrossPromotionModel>& model) {
    if (!model) return;
    const Engine::Ref<AppLineBehaviour> self(this);
    model->GetAppIcon()
        .Then([self, model](const CrossPromotion::CrossPromotionModel::SpritePtr& sprite) {
            // The load can finish after the row is destroyed, so the row is checked here. The
            // handler holds the model itself, which keeps it alive for later clicks.
            if (self == nullptr) return;
            if (self->Icon != nullptr) self->Icon->SetSprite(sprite);
            if (self->button != nullptr) self->button->OnClick().AddListener([model] { OnClick(model); });
        })
        .Done();
}

} // namespace Vorbex::Services::MetaGame::HubApps
