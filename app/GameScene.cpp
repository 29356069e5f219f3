#include "app/GameScene.h"

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/ads/AdsController.h"
#include "game/ads/BannerDisplayController.h"
#include "game/ads/NoAdsBehaviour.h"
#include "game/analytics/AnalJewels.h"
#include "game/wallet/PlayerWallet.h"

namespace Jewel::App {

void BuildWorkshop() {
    // First: it starts the services the others wait for.
    Engine::GameObject::Create("Analytics")->AddComponent<Tirvane::AnalJewels>();
    const auto wallet = Engine::GameObject::Create("PlayerWallet")->AddComponent<Tirvane::PlayerWallet>();

    const auto ads = Engine::GameObject::Create("AdsController")->AddComponent<Tirvane::AdsController>();
    ads->_playerWallet = wallet;
    ads->_openPopupBttn = Engine::GameObject::Create("NoAdsButton");
    ads->_crossPromotion = Engine::GameObject::Create("CrossPromotion");
    ads->_watchingScreen = Engine::GameObject::Create("WatchingScreen");
    ads->_watchingScreen->SetActive(false);

    const auto popupObject = Engine::GameObject::Create("NoAdsPopup");
    const auto popup = popupObject->AddComponent<Tirvane::NoAdsBehaviour>();
    popup->_adsController = ads;
    popup->_popupAnimator = popupObject->AddComponent<Engine::Animator>();

    const auto banner = Engine::GameObject::Create("Banner")->AddComponent<Tirvane::Ui::BannerDisplayController>();
    const auto placeholder = Engine::GameObject::Create("BannerPlaceholder");
    placeholder->SetActive(false);
    banner->_bannersPlaceholder = {placeholder};
}

} // namespace Jewel::App
