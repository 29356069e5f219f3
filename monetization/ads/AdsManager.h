#pragma once

#include "engine/core/EventSubscriptions.h"
#include "engine/promise/Promise.h"
#include "engine/registry/TypeInfo.h"
#include "foundation/json/OrderedMap.h"
#include "monetization/ads/AD_TYPE.h"
#include "monetization/ads/AdTypeMechanism.h"
#include "monetization/ads/AdsDelegate.h"
#include "monetization/ads/IAdsProvider.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::DevTools {
class Sequence;
}

namespace Vorbex::Services::Monetization::Ads {

// The ads service: finds the one ad network adapter, builds a mechanism per ad type over it, passes the player's
// ads consent, starts the adapter and preloads. Above the mechanisms it keeps the cool-down between paced
// interstitials, the rewarded reward callback (run once both the close and the reward have arrived, in either
// order) and the banner state with the picture behind the banner. Main thread only.
class AdsManager {
public:
    using AdsDelegate = Event::AdsDelegate;
    using AD_TYPE = AdType::AD_TYPE;
    using IAdsProvider = Provider::IAdsProvider;
    using AdTypeMechanism = AdType::AdTypeMechanism;

    static constexpr float REWARDED_SKIPPED_TIME = 5.0f;
    // "true" (the default): the simulated provider answers every ad, no ad network is reached; "false": the
    // adapter found among the registered types.
    static constexpr std::string_view kSimulatedAdsSetting = "simulated-ads";

    AdsManager();
    ~AdsManager();
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    // Throws when the ads settings have no Android ad id (on every call), when no adapter is found, or when the
    // adapter cannot start; a later call then answers with the start-up's promise, rejected. Otherwise every call
    // after the first answers with the first call's start-up promise.
    Engine::Promise<void> Init();

    Engine::Promise<bool> DisplayInterstitial(const std::string& location, bool conditionalDisplay = true,
                                              bool loadingScreen = true);
    Engine::Promise<bool> DisplayRewarded(const std::string& location, std::function<void()> rewardedCallback,
                                          bool loadingScreen = true);
    Engine::Promise<bool> DisplayBanner();
    Engine::Promise<bool> ReDisplayBanner();
    void HideBanner(bool saveIfWasDisplaying = true);

    bool IsConditionalDisplay() const;
    void ResetCounter();
    bool IsDisplayingBanner() const { return _displayingBanner; }
    bool IsInterstitialReady() const;
    bool IsRewardedReady() const;

    // The info line "[" + adapter name + "]: " + method + " => " + message under the source Ads.
    void LogMessage(const std::string& method, const std::string& message = {}) const;

    // The registered adapter types that can be picked, in registration order.
    static std::vector<const Engine::TypeInfo*> GetTypesOfAdsProvider();

    std::shared_ptr<IAdsProvider> _adsProvider;
    // Always empty.
    std::shared_ptr<IAdsProvider> _fallbackProvider;
    Libs::JSON::OrderedMap<AD_TYPE, std::shared_ptr<AdTypeMechanism>> providerMechanisms;
    bool _displayingBanner = false;
    bool _wasDisplayingBanner = false;
    std::string _lastLocationRewarded;
    Libs::JSON::OrderedMap<std::string, std::function<void()>> _rewardedCallback;
    std::shared_ptr<DevTools::Sequence> _rewardedSkippedSequence;
    float _rewardedCloseEventTime = -1.0f;
    std::optional<Engine::Promise<void>> _adsInitPromise;
    bool _wasClosed = false;
    bool _wasRewarded = false;
    float lastTimeAdsSeen = 0.0f;

    AdsDelegate::InterstitialLoaded InterstitialLoaded;
    AdsDelegate::InterstitialStarted InterstitialStarted;
    AdsDelegate::InterstitialClosed InterstitialClosed;
    AdsDelegate::RewardedLoaded RewardedLoaded;
    AdsDelegate::RewardedStarted RewardedStarted;
    AdsDelegate::RewardedClosed RewardedClosed;
    AdsDelegate::RewardedRewarded RewardedRewarded;
    AdsDelegate::BannerLoaded BannerLoaded;
    AdsDelegate::BannerShown BannerShown;
    AdsDelegate::BannerHidden BannerHidden;

private:
    void DefineProvider();
    void DefineFallback();
    void BindToProviderEvents();
    void BindToFallbackEvents();
    void SetUserConsent();
    void SubInit();
    std::vector<Engine::Promise<bool>> Preload();

    void OnProviderInitialized(bool success);
    void OnRewardedRewarded();
    void OnRewardedClosed(const std::string& error);
    void RunRewardedCallback(const std::string& location);
    AdTypeMechanism& Mechanism(AD_TYPE type) const;
    // "success", or "error: " + the error.
    static std::string Outcome(const std::string& error);
    // Runs `then` once the adapter has started, unless the manager is gone by then.
    template <class F>
    auto OnceStarted(F then);

    // Settles with the adapter's start; display operations called earlier wait for it.
    Engine::Promise<void> started_;
    std::shared_ptr<char> lifetime_ = std::make_shared<char>();
    // Last, so the handlers go before anything they reach.
    Engine::EventSubscriptions subscriptions_;
};

} // namespace Vorbex::Services::Monetization::Ads
