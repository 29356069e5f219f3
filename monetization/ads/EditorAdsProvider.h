#pragma once

#include "monetization/ads/IAdsProvider.h"
#include "monetization/settings/MonetizationConfig.h"

#include <memory>
#include <string>

namespace Vorbex::Services::Monetization::Ads::Provider {

// A provider that shows no ads: loads and displays are answered after the simulated-ads settings' delays with
// their outcomes, so the ads service and the game's ad flows run without an ad network. The banner never loads.
// Main thread only.
class EditorAdsProvider final : public IAdsProvider {
public:
    EditorAdsProvider() = default;
    EditorAdsProvider(const EditorAdsProvider&) = delete;
    EditorAdsProvider& operator=(const EditorAdsProvider&) = delete;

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

    std::string Name() const override { return "EDITOR ADS"; }
    // Never set.
    bool IsReady() const override { return false; }
    // Raises ProviderInitialized(true) inside the call.
    void Init(AdsManager* managerInstance) override;
    // Only logged.
    void SetUserConsent(bool consent) override;
    // After loadingTime scaled seconds.
    void LoadInterstitial() override;
    void LoadRewarded() override;
    void LoadBanner() override {}
    // Started at once, closed after displayTime real seconds; a rewarded ad that succeeds is rewarded right after
    // its close.
    void DisplayInterstitial() override;
    void DisplayRewarded() override;
    void DisplayBanner() override {}
    void HideBanner() override {}

    AdsManager* AdsManagerInstance() const { return _adsManager; }

private:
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

    AdsManager* _adsManager = nullptr;
    EditorConfig _config;
    // The delayed answers do nothing once the provider is gone.
    std::shared_ptr<char> lifetime_ = std::make_shared<char>();
};

} // namespace Vorbex::Services::Monetization::Ads::Provider
