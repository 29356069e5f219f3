#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// The analytics, ads and cross-promotion test scene: starts the services, and offers an interstitial, the
// cross-promotion interstitial and a reload of the cross-promotions, and shows or hides the square and the banner.
class InitVideoPlayer : public Engine::Behaviour {
public:
    void Start() override;

    void GetInterstitial();
    void GetCrossPromoInterstitial();
    void RefreshCrossPromoData();
    void GetSquare();
    void HideCrossPromoSquare();
    void ShowHideBanner();

    Engine::Ref<Engine::GameObject> menu;
    Engine::Ref<Engine::GameObject> crossPromoSquare;
    Engine::Ref<Engine::GameObject> crossPromoBanner;
};
