#pragma once

#include "engine/core/Event.h"
#include "foundation/json/OrderedMap.h"
#include "monetization/ads/AD_TYPE.h"
#include "monetization/ads/AdsDelegate.h"

#include <string>

namespace Vorbex::Services::Monetization::AdType {
class AdTypeMechanism;
}

namespace Vorbex::Services::Monetization::Ads {
class AdsManager;
}

namespace Vorbex::Services::Monetization::Ads::Provider {

// An ad network adapter. What the mechanisms and the manager rely on: after Init it raises ProviderInitialized
// once; every load is answered, sooner or later, by its type's loaded event (empty text on success, else why it
// failed); a display raises the started (shown) event when the ad is on screen and the closed (hidden) event when
// it leaves it, with an error text when it failed to show; a rewarded ad raises RewardedRewarded when the reward
// is earned, before or after its close. All on the main thread.
class IAdsProvider {
public:
    using AdsDelegate = Event::AdsDelegate;
    using AD_TYPE = AdType::AD_TYPE;
    // The adapter does not know the placement.
    using RewardedRewardedAction = Engine::Event<>;

    virtual ~IAdsProvider() = default;

    virtual AdsDelegate::ProviderInitialized& ProviderInitialized() = 0;
    virtual AdsDelegate::InterstitialLoaded& InterstitialLoaded() = 0;
    virtual AdsDelegate::InterstitialStarted& InterstitialStarted() = 0;
    virtual AdsDelegate::InterstitialClosed& InterstitialClosed() = 0;
    virtual AdsDelegate::RewardedLoaded& RewardedLoaded() = 0;
    virtual AdsDelegate::RewardedStarted& RewardedStarted() = 0;
    virtual AdsDelegate::RewardedClosed& RewardedClosed() = 0;
    virtual RewardedRewardedAction& RewardedRewarded() = 0;
    virtual AdsDelegate::BannerLoaded& BannerLoaded() = 0;
    virtual AdsDelegate::BannerShown& BannerShown() = 0;
    virtual AdsDelegate::BannerHidden& BannerHidden() = 0;

    virtual std::string Name() const = 0;
    virtual bool IsReady() const = 0;
    // The manager is only observed; it owns the adapter.
    virtual void Init(AdsManager* managerInstance) = 0;
    virtual void SetUserConsent(bool consent) = 0;
    virtual void LoadInterstitial() = 0;
    virtual void LoadRewarded() = 0;
    virtual void LoadBanner() = 0;
    virtual void DisplayInterstitial() = 0;
    virtual void DisplayRewarded() = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;

    // The first mechanism of each type stays; later ones of that type are ignored.
    void RegisterMechanism(AdType::AdTypeMechanism* mechanism);
    // A mechanism that goes away takes its entry with it, so the map never points at a destroyed one.
    void UnregisterMechanism(const AdType::AdTypeMechanism* mechanism);

    // The registered mechanisms (observed; each mechanism owns a share of its adapter).
    Libs::JSON::OrderedMap<AD_TYPE, AdType::AdTypeMechanism*> _mechanisms;
};

} // namespace Vorbex::Services::Monetization::Ads::Provider
