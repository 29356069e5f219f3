#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <string>

namespace Tirvane {

class PlayerWallet;

// The game's one way to the monetization facade: the banner once the services are ready, rewarded ads at named
// locations, interstitials, and the no-ads purchase with its one-time money bonus.
class AdsController : public Engine::Behaviour {
public:
    static constexpr const char* kHaveNoAdsKey = "HAVE_NO_ADS";
    static constexpr const char* kNoAdsProductName = "NoAds";
    static constexpr std::int32_t kNoAdsBonus = 20000;
    // Real seconds a shown rewarded ad's reward is still waited for once the ad has ended.
    static constexpr float kLateRewardWait = 1.0f;

    Engine::Ref<PlayerWallet> _playerWallet;
    Engine::Ref<Engine::GameObject> _watchingScreen;
    Engine::Ref<Engine::GameObject> _openPopupBttn;
    Engine::Ref<Engine::GameObject> _crossPromotion;
    bool _watching = false;
    bool debug = false;
    bool available = false;

    void Start() override;

    bool AlreadyHaveNoAds() const;
    void SetAlreadyHaveNoAds(bool value);
    bool HasNoAds() const;
    bool IsRewardedAvailable() const;
    bool LastRewardedSuccess() const { return _lastRewardedSuccess; }

    // Afterwards LastRewardedSuccess() tells whether the reward was granted.
    Engine::Routine ShowRewarded(std::string location);
    void SuccessRewarded();
    // Ends at once; the interstitial goes on by itself.
    Engine::Routine ShowInter(std::string location);

    void BuyNoAds();
    void RestorePurchase();
    // Applied at most once per saved game.
    void BoughtNoAds();

private:
    bool _lastRewardedSuccess = false;

    static Engine::Routine StartSteps(Engine::Ref<AdsController> self);
    static Engine::Routine RewardedSteps(Engine::Ref<AdsController> self, std::string location);
    static Engine::Routine InterstitialSteps(Engine::Ref<AdsController> self, std::string location);
    void ShowOffers(bool shown);
};

} // namespace Tirvane
