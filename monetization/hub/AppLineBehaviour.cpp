#include "monetization/hub/AppLineBehaviour.h"

#include "engine/settings/Application.h"
#include "monetization/analytics/AnalyticsCenter.h"

namespace Vorbex::Services::MetaGame::HubApps {

namespace {

void OnClick(const std::shared_ptr<CrossPromotion::CrossPromotionModel>& model) {
    using ExternalServices::Analytics::AnalyticsCenter;
    AnalyticsCenter::SendGamePlayEvent(
        "HUB_APP_CLICKED", 1.0f,
        std::make_shared<AnalyticsCenter::Parameters>(AnalyticsCenter::Parameters{
            {"APP_NAME", model->Name.value_or(std::string())}, {"TYPE", model->AdsFormat.value_or(std::string())}}));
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
            if (self == nullptr) return;
            if (self->Icon != nullptr) self->Icon->SetSprite(sprite);
            if (self->button != nullptr) self->button->OnClick().AddListener([model] { OnClick(model); });
        })
        .Done();
}

} // namespace Vorbex::Services::MetaGame::HubApps
