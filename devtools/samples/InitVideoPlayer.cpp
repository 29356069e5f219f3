/*
 * Starts analytics, sends a test event and then starts the monetization services; the buttons
 * afterwards request ads, reload cross-promotions or switch scene objects. The menu and the square
 * trade places, one shown while the other is hidden, and the banner toggles independently of both.
 */
#include "devtools/samples/InitVideoPlayer.h"

#include "engine/log/Log.h"
#include "foundation/log/LogText.h"
#include "monetization/analytics/AnalyticsCenter.h"
#include "monetization/crosspromotion/CrossPromotionController.h"
#include "monetization/crosspromotion/CrossPromotionManager.h"
#include "monetization/facade/MonetizationManager.h"

#include <optional>
#include <vector>

namespace {
using Vorbex::Services::ExternalServices::Analytics::AnalyticsCenter;
using Vorbex::Services::MetaGame::CrossPromotion::CrossPromotionController;
using Vorbex::Services::MetaGame::CrossPromotion::CrossPromotionManager;
using Vorbex::Services::Monetization::MonetizationManager;
using Vorbex::Services::UI::Orlacon::LogText;

// A reference not set in the scene is skipped, so a missing menu does not stop the square from
// being switched.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object != nullptr) object->SetActive(active);
}
} // namespace

void InitVideoPlayer::Start() {
    AnalyticsCenter::Init();
    AnalyticsCenter::SendGamePlayEvent("test", 1.0f);
    MonetizationManager::Instance()->Init();
}

void InitVideoPlayer::GetInterstitial() {
    MonetizationManager::Instance()
        ->DisplayInterstitial("test scene", true, true)
        .Then([](bool result) { Engine::Log::Info("Inter Done : " + LogText::Of(result)); });
}

void InitVideoPlayer::GetCrossPromoInterstitial() { CrossPromotionController::GetInterstitial(""); }

void InitVideoPlayer::RefreshCrossPromoData() {
    const auto manager = CrossPromotionManager::Instance();
    if (manager == nullptr) return;
    // The loop runs over a copy of the formats, so it stays valid even if a call changes the
    // manager's own list.
    for (const auto format : std::vector(manager->preloadFormats)) CrossPromotionController::GetCrossPromos(format, std::nullopt, true, false);
}

void InitVideoPlayer::GetSquare() {
    SetActive(menu, false);
    SetActive(crossPromoSquare, true);
}

void InitVideoPlayer::HideCrossPromoSquare() {
    SetActive(menu, true);
    SetActive(crossPromoSquare, false);
}

void InitVideoPlayer::ShowHideBanner() {
    if (crossPromoBanner == nullptr) return;
    // The toggle goes by the effective state: a banner that is active itself but sits under an
    // inactive parent counts as hidden and is told to show.
    crossPromoBanner->SetActive(!crossPromoBanner->ActiveInHierarchy());
}
