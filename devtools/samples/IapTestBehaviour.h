#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

// The purchases test scene: starts the monetization services, shows whether purchases started and whether the
// no-ads and the test product are owned, and lets its buttons buy, restore and consume, logging the answers.
class IapTestBehaviour : public Engine::Behaviour {
public:
    static constexpr const char* kConsumableName = "iapconso";

    void Start() override;

    void BuyNoAds();
    void RestorePurchases();
    void BuyConso();
    void ConsoConso();

    Engine::Ref<Engine::Image> InitStatus;
    Engine::Ref<Engine::Image> NoAdsStatus;
    Engine::Ref<Engine::Image> ConsomableStatus;
};
