/*
 * Translates between the mediation SDK and the adapter events. Init picks up the ad unit ids,
 * checks the key, starts the SDK and attaches the callbacks; the SDK's start report then reaches
 * OnInitCallback, which passes on the privacy flags and raises ProviderInitialized. Loads and
 * displays use the ids kept by Init, so Init must come first. Their outcomes arrive through the
 * callbacks, except for a display without a ready ad, which is answered on the spot. In the loaded
 * and closed events an empty text means success and other text is the failure.
 */
#include "monetization/ads/ApplovinProvider.h"

#include "engine/log/Log.h"
#include "engine/settings/Settings.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

using Platform::AdMediation::AdMediationSdk;
using Platform::AdMediation::BannerPosition;
using Platform::AdMediation::ConsentDialogState;
using Platform::AdMediation::Reward;
using Platform::AdMediation::SdkConfiguration;

namespace {

// The length is tested first, so 85 letters fail without a look at the characters, and 86
// characters with a hyphen among them fail in the scan. The lambda takes unsigned char because
// std::isalnum is undefined for negative values, which a plain char can hold.
bool IsValidSdkKey(const std::string& key) {
    return key.size() == 86 &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// What the SDK's failures are reported as: the ad unit id, " => " and the error code.
std::string Failure(const std::string& adUnitId, std::int32_t code) {
    // For unit "abc" and code -1 this gives "abc => -1". The separator keeps the text from being
    // empty even when the id is, so a failure cannot be taken for the empty text that means
    // success.
    return adUnitId + " => " + std::to_string(code);
}

} // namespace

void ApplovinProvider::Init(Vorbex::Services::Monetization::Ads::AdsManager*) {
    // The shared settings are kept because GetBannerPosition reads them again at each banner load.
    _globalConfig = Vorbex::Services::Monetization::MonetizationConfig::Instance()->Ads();
    _config = _globalConfig->ApplovinMAXConfig();
    InterstitialVideoId = _config.androidInterstitialVideoId;
    RewardedVideoId = _config.androidRewardedVideoId;
    BannerId = _config.androidBannerId;

    // The key itself is a secret, even when mistyped: only the setting is named.
    const std::string key = Engine::Settings::GetString(kSdkKeySetting);
    // Checked before the first SDK call: a bad key leaves the SDK unstarted and no callback
    // attached, though the ids above are already set.
    if (!IsValidSdkKey(key)) {
        throw std::runtime_error("The ad-mediation SDK needs the setting " + std::string(kSdkKeySetting) +
                                 " (environment variable " + Engine::Settings::EnvironmentName(kSdkKeySetting) +
                                 "): 86 letters and digits");
    }
    AdMediationSdk::SetSdkKey(key);
    AdMediationSdk::InitializeSdk();
    // A second Init must not attach the callbacks again, or one SDK callback would raise its
    // adapter event twice.
    if (subscriptions_.Empty()) Subscribe();
}

// The lambdas hold a bare this; that works because subscriptions_ is a member and detaches them
// when the adapter is destroyed. Each one logs before it raises, so the log shows the SDK callback
// ahead of whatever the handlers do.
void ApplovinProvider::Subscribe() {
    auto& sdk = AdMediationSdk::Events();
    auto& on = subscriptions_;
    on.Add(sdk.OnSdkInitialized, [this](const SdkConfiguration& configuration) { OnInitCallback(configuration); });
    on.Add(sdk.OnInterstitialLoaded, [this](const std::string&) {
        Log("OnInterstitialLoadedEvent");
        interstitialLoaded_.Raise(std::string());
    });
    on.Add(sdk.OnInterstitialLoadFailed, [this](const std::string& id, std::int32_t code) {
        Log("OnInterstitialFailedEvent " + Failure(id, code));
        interstitialLoaded_.Raise(Failure(id, code));
    });
    // A failed display ends the request just as a dismissal does, so it also goes out as a close;
    // the non-empty text is what tells the two apart.
    on.Add(sdk.OnInterstitialDisplayFailed, [this](const std::string& id, std::int32_t code) {
        Log("InterstitialFailedToDisplayEvent" + Failure(id, code));
        interstitialClosed_.Raise(Failure(id, code));
    });
    on.Add(sdk.OnInterstitialHidden, [this](const std::string&) {
        Log("OnInterstitialDismissedEvent");
        interstitialClosed_.Raise(std::string());
    });
    on.Add(sdk.OnInterstitialDisplayed, [this](const std::string&) {
        Log("OnInterstitialDisplayedEvent");
        interstitialStarted_.Raise();
    });
    on.Add(sdk.OnRewardedAdLoaded, [this](const std::string&) {
        Log("OnRewardedAdLoadedEvent");
        rewardedLoaded_.Raise(std::string());
    });
    on.Add(sdk.OnRewardedAdLoadFailed, [this](const std::string& id, std::int32_t code) {
        Log("OnRewardedAdFailedEvent" + Failure(id, code));
        rewardedLoaded_.Raise(Failure(id, code));
    });
    on.Add(sdk.OnRewardedAdDisplayFailed, [this](const std::string& id, std::int32_t code) {
        Log("OnRewardedAdFailedToDisplayEvent" + Failure(id, code));
        rewardedClosed_.Raise(Failure(id, code));
    });
    on.Add(sdk.OnRewardedAdDisplayed, [this](const std::string&) {
        Log("OnRewardedAdDisplayedEvent");
        rewardedStarted_.Raise();
    });
    on.Add(sdk.OnRewardedAdClicked, [](const std::string&) {});
    // The empty text says that the ad closed without an error, not that a reward was earned; that
    // is told by RewardedRewarded alone.
    on.Add(sdk.OnRewardedAdHidden, [this](const std::string&) {
        Log("OnRewardedAdDismissedEvent");
        rewardedClosed_.Raise(std::string());
    });
    // The reward's label and amount are not used.
    on.Add(sdk.OnRewardedAdReceivedReward, [this](const std::string&, const Reward&) {
        Log("OnRewardedAdReceivedRewardEvent");
        rewardedRewarded_.Raise();
    });
    on.Add(sdk.OnBannerAdLoaded, [this](const std::string&) {
        Log("OnBannerAdLoadedEvent");
        bannerLoaded_.Raise(std::string());
    });
    on.Add(sdk.OnBannerAdClicked, [this](const std::string&) { Log("OnBannerAdClickedEvent"); });
    on.Add(sdk.OnBannerAdCollapsed, [this](const std::string&) {
        Log("OnBannerAdCollapsedEvent");
        bannerHidden_.Raise(std::string());
    });
    on.Add(sdk.OnBannerAdExpanded, [this](const std::string&) {
        Log("OnBannerAdExpandedEvent");
        bannerShown_.Raise();
    });
    // A failed load must still be answered, since a banner request waits for its load without a
    // time limit.
    on.Add(sdk.OnBannerAdLoadFailed, [this](const std::string& id, std::int32_t code) {
        Log("OnBannerAdLoadFailedEvent");
        bannerLoaded_.Raise(Failure(id, code));
    });
}

// Runs when the SDK reports its start. With a consent state other than DoesNotApply and
// _userConsent still at its default, the SDK is told false; with DoesNotApply the consent call is
// left out.
void ApplovinProvider::OnInitCallback(const SdkConfiguration& configuration) {
    // Set before the event is raised, so that its handlers already see IsReady() as true.
    _isReady = true;
    // The flags go first: the loads the start-up event sets off must not reach the SDK before the consent does.
    AdMediationSdk::SetIsAgeRestrictedUser(false);
    if (configuration.consentDialogState != ConsentDialogState::DoesNotApply) {
        AdMediationSdk::SetHasUserConsent(_userConsent);
    }
    providerInitialized_.Raise(true);
    Log("OnInitCallback");
}

void ApplovinProvider::LoadInterstitial() {
    Log("LoadInterstitial");
    AdMediationSdk::LoadInterstitial(InterstitialVideoId);
}

void ApplovinProvider::LoadRewarded() {
    Log("LoadRewarded");
    AdMediationSdk::LoadRewardedAd(RewardedVideoId);
}

// The position is looked up here and handed over at creation, so a settings change made afterwards
// shows no effect until the next load.
void ApplovinProvider::LoadBanner() {
    Log("LoadBanner");
    AdMediationSdk::CreateBanner(BannerId, GetBannerPosition());
}

// Readiness is asked of the SDK at the moment of display, not remembered from the loaded event.
void ApplovinProvider::DisplayInterstitial() {
    Log("DisplayInterstitial");
    if (AdMediationSdk::IsInterstitialReady(InterstitialVideoId)) {
        AdMediationSdk::ShowInterstitial(InterstitialVideoId);
    } else {
        // Raised inside the call and without a started event before it, so the caller's close
        // handling can run before DisplayInterstitial returns.
        interstitialClosed_.Raise(InterstitialVideoId + " => No ready");
    }
}

void ApplovinProvider::DisplayRewarded() {
    Log("DisplayRewarded");
    if (AdMediationSdk::IsRewardedAdReady(RewardedVideoId)) {
        AdMediationSdk::ShowRewardedAd(RewardedVideoId);
    } else {
        rewardedClosed_.Raise(RewardedVideoId + " => No ready");
    }
}

void ApplovinProvider::DisplayBanner() {
    Log("DisplayBanner");
    AdMediationSdk::ShowBanner(BannerId);
}

void ApplovinProvider::HideBanner() {
    Log("HideBanner");
    AdMediationSdk::HideBanner(BannerId);
}

BannerPosition ApplovinProvider::GetBannerPosition() const {
    // Before Init there are no kept settings, so they are fetched directly; the method can
    // therefore be called at any time.
    const auto ads = _globalConfig ? _globalConfig : Vorbex::Services::Monetization::MonetizationConfig::Instance()->Ads();
    return ads->BannerPosition() == Vorbex::Services::Monetization::BannerPosition::TOP ? BannerPosition::TopCenter
                                                                                         : BannerPosition::BottomCenter;
}

void ApplovinProvider::Log(const std::string& message) const { Engine::Log::Info("ApplovinMAX : " + message); }
