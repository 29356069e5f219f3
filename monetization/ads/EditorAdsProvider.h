#pragma once

#include "monetization/ads/AdsProviderEvents.h"
#include "monetization/settings/MonetizationConfig.h"

#include <memory>
#include <string>

namespace Vorbex::Services::Monetization::Ads::Provider {

// A provider that shows no ads: loads and displays are answered after the simulated-ads settings' delays with
// their outcomes, so the ads service and the game's ad flows run without an ad network. The banner never loads.
// Main thread only.
class EditorAdsProvider final : public AdsProviderEvents {
public:
    EditorAdsProvider() = default;
    EditorAdsProvider(const EditorAdsProvider&) = delete;
    EditorAdsProvider& operator=(const EditorAdsProvider&) = delete;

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
    AdsManager* _adsManager = nullptr;
    EditorConfig _config;
    // The delayed answers do nothing once the provider is gone.
    std::shared_ptr<char> lifetime_ = std::make_shared<char>();
};

} // namespace Vorbex::Services::Monetization::Ads::Provider
