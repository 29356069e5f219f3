/*
 * Imitates an ad SDK in memory: requests such as loading or showing an ad are logged and update a
 * few flags, while the Answer methods play the SDK's side by changing readiness and raising
 * events. One static state holds the log, the consent flags and the maps per ad unit; the
 * subscriptions live in a second static. A load request alone does not make an ad ready, that
 * takes the matching loaded answer. Requests go through Record before they touch the state, so one
 * scripted to throw leaves its flags as they were.
 */
#include "platform/admediation/AdMediationSdk.h"

#include "platform/common/CallRecorder.h"

#include <map>
#include <utility>

namespace Platform::AdMediation {

// The text becomes part of CreateBanner's recorded argument, so another spelling here changes what
// Calls returns.
std::string_view ToString(BannerPosition position) {
    return position == BannerPosition::TopCenter ? "TopCenter" : "BottomCenter";
}

// The optionals keep "never set" apart from an explicit false. Interstitial and rewarded readiness
// sit in separate maps, so the same id used for both does not mix them up.
struct AdMediationSdk::State {
    CallRecorder recorder{"ad-mediation SDK"};
    std::vector<Call> calls;
    std::optional<std::string> sdkKey;
    bool initialized = false;
    std::optional<bool> ageRestricted;
    std::optional<bool> hasUserConsent;
    std::map<std::string, bool, std::less<>> interstitialReady;
    std::map<std::string, bool, std::less<>> rewardedReady;
    std::map<std::string, BannerPosition, std::less<>> bannerPositions;
    std::map<std::string, bool, std::less<>> bannerShowing;
};

AdMediationSdk::State& AdMediationSdk::GetState() {
    static State state;
    return state;
}

// Kept apart from the state: a reset only clears the subscriptions, so a token never names another handler.
AdMediationSdk::Callbacks& AdMediationSdk::Events() {
    static Callbacks callbacks;
    return callbacks;
}

void AdMediationSdk::Record(const char* name, std::string argument) {
    State& state = GetState();
    // Logged before the recorder runs, because the recorder is what throws for ThrowOnNext; the
    // other way round, a throwing call would be absent from Calls.
    state.calls.push_back({name, std::move(argument)});
    state.recorder.Record(name);
}

namespace {

std::string FlagText(bool flag) { return flag ? "True" : "False"; }

// An id without an entry counts as false. The lookup uses find rather than operator[] so that a
// mere question adds no entry.
bool ReadyIn(const std::map<std::string, bool, std::less<>>& ready, const std::string& adUnitId) {
    const auto found = ready.find(adUnitId);
    return found != ready.end() && found->second;
}

} // namespace

void AdMediationSdk::SetSdkKey(const std::string& sdkKey) {
    Record("SetSdkKey");
    GetState().sdkKey = sdkKey;
}

void AdMediationSdk::InitializeSdk() {
    Record("InitializeSdk");
    // Set by the request itself: IsInitialized is true from here on, even if AnswerSdkStarted is
    // never called.
    GetState().initialized = true;
}

bool AdMediationSdk::IsInitialized() { return GetState().initialized; }

void AdMediationSdk::SetIsAgeRestrictedUser(bool ageRestricted) {
    Record("SetIsAgeRestrictedUser", FlagText(ageRestricted));
    GetState().ageRestricted = ageRestricted;
}

void AdMediationSdk::SetHasUserConsent(bool hasUserConsent) {
    Record("SetHasUserConsent", FlagText(hasUserConsent));
    GetState().hasUserConsent = hasUserConsent;
}

// Leaves readiness alone, so an ad that is already filled stays ready while another load is
// pending.
void AdMediationSdk::LoadInterstitial(const std::string& adUnitId) { Record("LoadInterstitial", adUnitId); }

bool AdMediationSdk::IsInterstitialReady(const std::string& adUnitId) {
    // The question is logged too, so polling for readiness lengthens Calls.
    Record("IsInterstitialReady", adUnitId);
    return ReadyIn(GetState().interstitialReady, adUnitId);
}

void AdMediationSdk::ShowInterstitial(const std::string& adUnitId) {
    Record("ShowInterstitial", adUnitId);
    // Showing uses up the fill, and does so without checking that there was one. The ad is ready
    // again only after another loaded answer.
    GetState().interstitialReady[adUnitId] = false;
}

void AdMediationSdk::LoadRewardedAd(const std::string& adUnitId) { Record("LoadRewardedAd", adUnitId); }

bool AdMediationSdk::IsRewardedAdReady(const std::string& adUnitId) {
    Record("IsRewardedAdReady", adUnitId);
    return ReadyIn(GetState().rewardedReady, adUnitId);
}

void AdMediationSdk::ShowRewardedAd(const std::string& adUnitId) {
    Record("ShowRewardedAd", adUnitId);
    GetState().rewardedReady[adUnitId] = false;
}

// For "unit1" at TopCenter the recorded argument is "unit1 TopCenter". Creating the same id again
// overwrites its position; visibility is tracked apart and stays as it was.
void AdMediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    Record("CreateBanner", adUnitId + " " + std::string(ToString(position)));
    GetState().bannerPositions[adUnitId] = position;
}

void AdMediationSdk::ShowBanner(const std::string& adUnitId) {
    Record("ShowBanner", adUnitId);
    GetState().bannerShowing[adUnitId] = true;
}

void AdMediationSdk::HideBanner(const std::string& adUnitId) {
    Record("HideBanner", adUnitId);
    GetState().bannerShowing[adUnitId] = false;
}

void AdMediationSdk::AnswerSdkStarted(ConsentDialogState consentDialogState) {
    Events().OnSdkInitialized.Raise(SdkConfiguration{consentDialogState});
}

void AdMediationSdk::AnswerInterstitialLoaded(const std::string& adUnitId) {
    // Set before the event so that a handler can find the ad ready and show it at once. Set
    // afterwards, it would overwrite the false left by that show, and a spent ad would look ready.
    GetState().interstitialReady[adUnitId] = true;
    Events().OnInterstitialLoaded.Raise(adUnitId);
}

void AdMediationSdk::AnswerInterstitialLoadFailed(const std::string& adUnitId, std::int32_t errorCode) {
    GetState().interstitialReady[adUnitId] = false;
    Events().OnInterstitialLoadFailed.Raise(adUnitId, errorCode);
}

void AdMediationSdk::AnswerInterstitialDisplayed(const std::string& adUnitId) {
    Events().OnInterstitialDisplayed.Raise(adUnitId);
}

// Does not give the ad back: ShowInterstitial has already cleared the flag, so a retry needs a new
// fill.
void AdMediationSdk::AnswerInterstitialDisplayFailed(const std::string& adUnitId, std::int32_t errorCode) {
    Events().OnInterstitialDisplayFailed.Raise(adUnitId, errorCode);
}

void AdMediationSdk::AnswerInterstitialHidden(const std::string& adUnitId) {
    Events().OnInterstitialHidden.Raise(adUnitId);
}

void AdMediationSdk::AnswerRewardedAdLoaded(const std::string& adUnitId) {
    GetState().rewardedReady[adUnitId] = true;
    Events().OnRewardedAdLoaded.Raise(adUnitId);
}

void AdMediationSdk::AnswerRewardedAdLoadFailed(const std::string& adUnitId, std::int32_t errorCode) {
    // Cleared first, so a handler that asks for readiness during the event already sees the
    // failure.
    GetState().rewardedReady[adUnitId] = false;
    Events().OnRewardedAdLoadFailed.Raise(adUnitId, errorCode);
}

void AdMediationSdk::AnswerRewardedAdDisplayed(const std::string& adUnitId) {
    Events().OnRewardedAdDisplayed.Raise(adUnitId);
}

void AdMediationSdk::AnswerRewardedAdDisplayFailed(const std::string& adUnitId, std::int32_t errorCode) {
    Events().OnRewardedAdDisplayFailed.Raise(adUnitId, errorCode);
}

void AdMediationSdk::AnswerRewardedAdClicked(const std::string& adUnitId) {
    Events().OnRewardedAdClicked.Raise(adUnitId);
}

void AdMediationSdk::AnswerRewardedAdHidden(const std::string& adUnitId) {
    Events().OnRewardedAdHidden.Raise(adUnitId);
}

void AdMediationSdk::AnswerRewardedAdReceivedReward(const std::string& adUnitId, Reward reward) {
    // Handlers get a reference to this method's own parameter, which ends with the call; one that
    // needs the reward later must copy it.
    Events().OnRewardedAdReceivedReward.Raise(adUnitId, reward);
}

void AdMediationSdk::AnswerBannerAdLoaded(const std::string& adUnitId) { Events().OnBannerAdLoaded.Raise(adUnitId); }

// The banner answers only raise events. A failed load leaves IsBannerShowing unchanged, since that
// flag follows ShowBanner and HideBanner.
void AdMediationSdk::AnswerBannerAdLoadFailed(const std::string& adUnitId, std::int32_t errorCode) {
    Events().OnBannerAdLoadFailed.Raise(adUnitId, errorCode);
}

void AdMediationSdk::AnswerBannerAdClicked(const std::string& adUnitId) {
    Events().OnBannerAdClicked.Raise(adUnitId);
}

void AdMediationSdk::AnswerBannerAdExpanded(const std::string& adUnitId) {
    Events().OnBannerAdExpanded.Raise(adUnitId);
}

void AdMediationSdk::AnswerBannerAdCollapsed(const std::string& adUnitId) {
    Events().OnBannerAdCollapsed.Raise(adUnitId);
}

// Returns a copy, so a test can keep it across further calls and a reset.
std::vector<Call> AdMediationSdk::Calls() { return GetState().calls; }
std::size_t AdMediationSdk::CallCount(const std::string& name) { return GetState().recorder.CallCount(name); }
std::optional<std::string> AdMediationSdk::SdkKey() { return GetState().sdkKey; }
std::optional<bool> AdMediationSdk::AgeRestrictedUser() { return GetState().ageRestricted; }
std::optional<bool> AdMediationSdk::HasUserConsent() { return GetState().hasUserConsent; }

std::optional<BannerPosition> AdMediationSdk::BannerPositionOf(const std::string& adUnitId) {
    const auto& positions = GetState().bannerPositions;
    const auto found = positions.find(adUnitId);
    if (found == positions.end()) return std::nullopt;
    return found->second;
}

// Reuses the readiness lookup for visibility; unlike the readiness questions, this one is not
// logged.
bool AdMediationSdk::IsBannerShowing(const std::string& adUnitId) { return ReadyIn(GetState().bannerShowing, adUnitId); }

void AdMediationSdk::ThrowOnNext(const std::string& name) { GetState().recorder.ThrowOnNext(name); }

void AdMediationSdk::ResetForTests() {
    // Replaces the recorder along with the rest, so its call counts and any pending scripted throw
    // go too.
    GetState() = State();
    Callbacks& events = Events();
    // Each event is cleared by name: one added to Callbacks needs its own line here, or its
    // handlers outlive the reset.
    events.OnSdkInitialized.Clear();
    events.OnInterstitialLoaded.Clear();
    events.OnInterstitialLoadFailed.Clear();
    events.OnInterstitialDisplayed.Clear();
    events.OnInterstitialDisplayFailed.Clear();
    events.OnInterstitialHidden.Clear();
    events.OnRewardedAdLoaded.Clear();
    events.OnRewardedAdLoadFailed.Clear();
    events.OnRewardedAdDisplayed.Clear();
    events.OnRewardedAdDisplayFailed.Clear();
    events.OnRewardedAdClicked.Clear();
    events.OnRewardedAdHidden.Clear();
    events.OnRewardedAdReceivedReward.Clear();
    events.OnBannerAdLoaded.Clear();
    events.OnBannerAdLoadFailed.Clear();
    events.OnBannerAdClicked.Clear();
    events.OnBannerAdExpanded.Clear();
    events.OnBannerAdCollapsed.Clear();
}

} // namespace Platform::AdMediation
