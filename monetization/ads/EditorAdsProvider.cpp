/*
 * Simulates an ad network with timers. Init copies the settings and reports success at once; a
 * load then raises its loaded event after a delay, and a display raises started immediately and
 * closed later. The settings decide whether the texts are empty, which means success. Delayed
 * steps watch lifetime_ through a weak pointer, so they neither keep the provider alive nor touch
 * it once it is gone.
 */
#include "monetization/ads/EditorAdsProvider.h"

#include "foundation/log/DovixLog.h"
#include "foundation/log/LogText.h"
#include "foundation/sequence/Sequence.h"

namespace Vorbex::Services::Monetization::Ads::Provider {

using DevTools::Seconds;
using DevTools::Sequence;
using UI::Orlacon::DovixLog;
using UI::Orlacon::LogSource;

namespace {

// Raises `event` with `text` after `seconds` of scaled time, unless the provider is gone by then.
template <class E, class... Args>
void RaiseAfterScaled(std::weak_ptr<char> alive, E& event, float seconds, Args... args) {
    // The arguments are captured by value, but the event is a reference into the provider, so it
    // may be used only after the alive check.
    Sequence::Run([alive = std::move(alive), &event, args...] {
        if (!alive.expired()) event.Raise(args...);
    }, Seconds(seconds));
}

} // namespace

void EditorAdsProvider::Init(AdsManager* managerInstance) {
    _adsManager = managerInstance;
    _config = MonetizationConfig::Instance()->Ads()->EditorConfig();
    providerInitialized_.Raise(true);
}

void EditorAdsProvider::SetUserConsent(bool consent) {
    DovixLog::Log(LogSource::Ads, " [Editor] : Set UserConsent to " + UI::Orlacon::LogText::Of(consent));
}

void EditorAdsProvider::LoadInterstitial() {
    // The outcome is fixed when the load is requested: with interstitialAvailable false, the event
    // carries "INTER AVAILABLE DISABLED" after loadingTime.
    RaiseAfterScaled(lifetime_, interstitialLoaded_, _config.loadingTime,
                     std::string(_config.interstitialAvailable ? "" : "INTER AVAILABLE DISABLED"));
}

void EditorAdsProvider::LoadRewarded() {
    RaiseAfterScaled(lifetime_, rewardedLoaded_, _config.loadingTime,
                     std::string(_config.rewardedAvailable ? "" : "REWARDED AVAILABLE DISABLED"));
}

void EditorAdsProvider::DisplayInterstitial() {
    interstitialStarted_.Raise();
    const std::string error = _config.adFinishesWithSuccess ? "" : "INTER FINISHED WITH SUCCESS DISABLED";
    // Real time is used so that a game which stops scaled time during an ad still gets its close.
    Sequence::Create()
        ->AddRealTimeDelay(_config.displayTime)
        .AddAction([alive = std::weak_ptr<char>(lifetime_), this, error] {
            if (!alive.expired()) interstitialClosed_.Raise(error);
        })
        .Run();
}

void EditorAdsProvider::DisplayRewarded() {
    rewardedStarted_.Raise();
    // Taken once, so that the close text and the reward agree: true gives an empty text and a
    // reward, false an error text and no reward.
    const bool success = _config.adFinishesWithSuccess;
    const std::string error = success ? "" : "REWARDED FINISHED WITH SUCCESS DISABLED";
    Sequence::Create()
        ->AddRealTimeDelay(_config.displayTime)
        .AddAction([alive = std::weak_ptr<char>(lifetime_), this, error, success] {
            if (alive.expired()) return;
            rewardedClosed_.Raise(error);
            // The close's handlers may have destroyed the provider.
            if (success && !alive.expired()) rewardedRewarded_.Raise();
        })
        .Run();
}

} // namespace Vorbex::Services::Monetization::Ads::Provider
