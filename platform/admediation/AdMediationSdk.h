#pragma once

#include "engine/core/Event.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::AdMediation {

// Whether the consent dialog applies to the player, as the SDK's configuration reports it once it has started.
enum class ConsentDialogState { Unknown, Applies, DoesNotApply };

struct SdkConfiguration {
    AdMediation::ConsentDialogState consentDialogState = AdMediation::ConsentDialogState::Unknown;
};

enum class BannerPosition { TopCenter, BottomCenter };
std::string_view ToString(BannerPosition position);

struct Reward {
    std::string label;
    std::int32_t amount = 0;
};

// One call the SDK was asked, with its ad unit id, flag ("True"/"False") or banner position; the SDK key is a
// secret and never part of a record.
struct Call {
    std::string name;
    std::string argument;
    friend bool operator==(const Call&, const Call&) = default;
};

// Our stand-in for the ad-mediation SDK. Nothing answers by itself: a test scripts each callback (the start, a
// fill or a failure with its code, displayed, hidden, failed to display, the reward, banner expand, collapse and
// click), or leaves it out to play an answer that never comes. Callbacks are raised on the calling thread, which
// is the main thread in the game. Every call is recorded in order.
class AdMediationSdk {
public:
    // The SDK's callbacks; each carries the ad unit id, failures an integer error code.
    struct Callbacks {
        Engine::Event<const SdkConfiguration&> OnSdkInitialized;
        Engine::Event<const std::string&> OnInterstitialLoaded;
        Engine::Event<const std::string&, std::int32_t> OnInterstitialLoadFailed;
        Engine::Event<const std::string&> OnInterstitialDisplayed;
        Engine::Event<const std::string&, std::int32_t> OnInterstitialDisplayFailed;
        Engine::Event<const std::string&> OnInterstitialHidden;
        Engine::Event<const std::string&> OnRewardedAdLoaded;
        Engine::Event<const std::string&, std::int32_t> OnRewardedAdLoadFailed;
        Engine::Event<const std::string&> OnRewardedAdDisplayed;
        Engine::Event<const std::string&, std::int32_t> OnRewardedAdDisplayFailed;
        Engine::Event<const std::string&> OnRewardedAdClicked;
        Engine::Event<const std::string&> OnRewardedAdHidden;
        Engine::Event<const std::string&, const Reward&> OnRewardedAdReceivedReward;
        Engine::Event<const std::string&> OnBannerAdLoaded;
        Engine::Event<const std::string&, std::int32_t> OnBannerAdLoadFailed;
        Engine::Event<const std::string&> OnBannerAdClicked;
        Engine::Event<const std::string&> OnBannerAdExpanded;
        Engine::Event<const std::string&> OnBannerAdCollapsed;
    };
    static Callbacks& Events();

    static void SetSdkKey(const std::string& sdkKey);
    static void InitializeSdk();
    static bool IsInitialized();
    static void SetIsAgeRestrictedUser(bool ageRestricted);
    static void SetHasUserConsent(bool hasUserConsent);

    static void LoadInterstitial(const std::string& adUnitId);
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void ShowInterstitial(const std::string& adUnitId);
    static void LoadRewardedAd(const std::string& adUnitId);
    static bool IsRewardedAdReady(const std::string& adUnitId);
    static void ShowRewardedAd(const std::string& adUnitId);

    static void CreateBanner(const std::string& adUnitId, BannerPosition position);
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);

    // --- the test's script -------------------------------------------------------------------------------------

    // The start callback with the configuration's consent-dialog state.
    static void AnswerSdkStarted(ConsentDialogState consentDialogState);
    // A fill makes that ad ready until it is shown; a failed load makes it not ready.
    static void AnswerInterstitialLoaded(const std::string& adUnitId);
    static void AnswerInterstitialLoadFailed(const std::string& adUnitId, std::int32_t errorCode);
    static void AnswerInterstitialDisplayed(const std::string& adUnitId);
    static void AnswerInterstitialDisplayFailed(const std::string& adUnitId, std::int32_t errorCode);
    static void AnswerInterstitialHidden(const std::string& adUnitId);
    static void AnswerRewardedAdLoaded(const std::string& adUnitId);
    static void AnswerRewardedAdLoadFailed(const std::string& adUnitId, std::int32_t errorCode);
    static void AnswerRewardedAdDisplayed(const std::string& adUnitId);
    static void AnswerRewardedAdDisplayFailed(const std::string& adUnitId, std::int32_t errorCode);
    static void AnswerRewardedAdClicked(const std::string& adUnitId);
    static void AnswerRewardedAdHidden(const std::string& adUnitId);
    static void AnswerRewardedAdReceivedReward(const std::string& adUnitId, Reward reward);
    static void AnswerBannerAdLoaded(const std::string& adUnitId);
    static void AnswerBannerAdLoadFailed(const std::string& adUnitId, std::int32_t errorCode);
    static void AnswerBannerAdClicked(const std::string& adUnitId);
    static void AnswerBannerAdExpanded(const std::string& adUnitId);
    static void AnswerBannerAdCollapsed(const std::string& adUnitId);

    // Every call, in order: "SetSdkKey" (no argument), "InitializeSdk", "SetIsAgeRestrictedUser" and
    // "SetHasUserConsent" ("True"/"False"), "LoadInterstitial", "IsInterstitialReady", "ShowInterstitial",
    // "LoadRewardedAd", "IsRewardedAdReady", "ShowRewardedAd", "ShowBanner", "HideBanner" (the ad unit id), and
    // "CreateBanner" (the ad unit id, a blank and the position).
    static std::vector<Call> Calls();
    static std::size_t CallCount(const std::string& name);
    // The key last set; none before.
    static std::optional<std::string> SdkKey();
    // The flags last set; none before.
    static std::optional<bool> AgeRestrictedUser();
    static std::optional<bool> HasUserConsent();
    static std::optional<BannerPosition> BannerPositionOf(const std::string& adUnitId);
    static bool IsBannerShowing(const std::string& adUnitId);
    // The next call of that name (as in Calls) throws std::runtime_error after being recorded.
    static void ThrowOnNext(const std::string& name);

    static void ResetForTests();

private:
    struct State;
    static State& GetState();
    static void Record(const char* name, std::string argument = {});
};

} // namespace Platform::AdMediation
