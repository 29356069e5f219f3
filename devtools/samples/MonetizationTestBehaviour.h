#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

// The ads test scene: starts the monetization services, shows whether they and the two ad kinds are ready, and
// lets its buttons show each kind of ad and the consent pop-up, logging what each call answers.
class MonetizationTestBehaviour : public Engine::Behaviour {
public:
    static constexpr const char* kLocation = "test scene";

    void Start() override;

    void DisplayRewarded();
    void DisplayInterstitial();
    void DisplayBanner();
    void DisplayGDPR();

    Engine::Ref<Engine::Image> InitStatus;
    Engine::Ref<Engine::Image> RewardedStatus;
    Engine::Ref<Engine::Image> InterStatus;
    // The banner's readiness is not checked: it stays pending.
    Engine::Ref<Engine::Image> BannerStatus;
};
