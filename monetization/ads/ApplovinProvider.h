#pragma once

#include "engine/core/EventSubscriptions.h"
#include "monetization/ads/AdsProviderEvents.h"
#include "monetization/settings/MonetizationConfig.h"
#include "platform/admediation/AdMediationSdk.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The ad-mediation adapter: the SDK's interstitial, rewarded and banner operations behind the adapter operations,
// and the SDK's callbacks turned into the adapter events. Created by the ads service's discovery. Main thread
// only.
class ApplovinProvider final : public Vorbex::Services::Monetization::Ads::Provider::AdsProviderEvents {
public:
    // The mediation account's SDK key: 86 letters and digits, a secret (never logged).
    static constexpr std::string_view kSdkKeySetting = "ad-mediation-sdk-key";

    ApplovinProvider() = default;
    ApplovinProvider(const ApplovinProvider&) = delete;
    ApplovinProvider& operator=(const ApplovinProvider&) = delete;

    std::string Name() const override { return "AppLovinMAX"; }
    // Set once the SDK has reported its start.
    bool IsReady() const override { return _isReady; }
    // Takes the Android ad unit ids, sets the SDK key and starts the SDK. Throws, naming the setting, when the
    // key is missing or malformed.
    void Init(Vorbex::Services::Monetization::Ads::AdsManager* managerInstance) override;
    // Reaches the SDK when the SDK reports its start; later calls only change what is kept.
    void SetUserConsent(bool consent) override { _userConsent = consent; }
    void LoadInterstitial() override;
    void LoadRewarded() override;
    void LoadBanner() override;
    // An ad the SDK does not report ready is answered at once as a failed display: ad unit id + " => No ready".
    void DisplayInterstitial() override;
    void DisplayRewarded() override;
    void DisplayBanner() override;
    void HideBanner() override;

    // Top centre for TOP, bottom centre otherwise.
    Platform::AdMediation::BannerPosition GetBannerPosition() const;
    // The engine info line "ApplovinMAX : " + message.
    void Log(const std::string& message) const;

    bool _userConsent = false;
    bool _isReady = false;
    Vorbex::Services::Monetization::ApplovinMAXConfig _config;
    std::shared_ptr<Vorbex::Services::Monetization::AdsConfig> _globalConfig;
    std::string InterstitialVideoId;
    std::string RewardedVideoId;
    std::string BannerId;

private:
    void OnInitCallback(const Platform::AdMediation::SdkConfiguration& configuration);
    void Subscribe();

    // The SDK outlives the adapter: its callbacks are let go with it.
    Engine::EventSubscriptions subscriptions_;
};
