/*
 * Keeps one event object per adapter signal as a member and returns it by reference through the
 * interface. A mechanism subscribes through such an accessor and a derived adapter raises the
 * member behind it, so both work on one object and nothing has to be forwarded. Returning a copy
 * instead would leave subscribers on an event the adapter does not raise.
 */
#pragma once

#include "monetization/ads/IAdsProvider.h"

namespace Vorbex::Services::Monetization::Ads::Provider {

// The eleven events every adapter holds; adapters derive from it and raise them.
class AdsProviderEvents : public IAdsProvider {
public:
    AdsDelegate::ProviderInitialized& ProviderInitialized() override { return providerInitialized_; }
    AdsDelegate::InterstitialLoaded& InterstitialLoaded() override { return interstitialLoaded_; }
    AdsDelegate::InterstitialStarted& InterstitialStarted() override { return interstitialStarted_; }
    AdsDelegate::InterstitialClosed& InterstitialClosed() override { return interstitialClosed_; }
    AdsDelegate::RewardedLoaded& RewardedLoaded() override { return rewardedLoaded_; }
    AdsDelegate::RewardedStarted& RewardedStarted() override { return rewardedStarted_; }
    AdsDelegate::RewardedClosed& RewardedClosed() override { return rewardedClosed_; }
    RewardedRewardedAction& RewardedRewarded() override { return rewardedRewarded_; }
    AdsDelegate::BannerLoaded& BannerLoaded() override { return bannerLoaded_; }
    AdsDelegate::BannerShown& BannerShown() override { return bannerShown_; }
    AdsDelegate::BannerHidden& BannerHidden() override { return bannerHidden_; }

protected:
    // The references handed out above point at these members and are valid just as long as the
    // adapter lives; code that raises one after a delay has to check first that the adapter still
    // exists.
    AdsDelegate::ProviderInitialized providerInitialized_;
    AdsDelegate::InterstitialLoaded interstitialLoaded_;
    AdsDelegate::InterstitialStarted interstitialStarted_;
    AdsDelegate::InterstitialClosed interstitialClosed_;
    AdsDelegate::RewardedLoaded rewardedLoaded_;
    AdsDelegate::RewardedStarted rewardedStarted_;
    AdsDelegate::RewardedClosed rewardedClosed_;
    RewardedRewardedAction rewardedRewarded_;
    AdsDelegate::BannerLoaded bannerLoaded_;
    AdsDelegate::BannerShown bannerShown_;
    AdsDelegate::BannerHidden bannerHidden_;
};

} // namespace Vorbex::Services::Monetization::Ads::Provider
