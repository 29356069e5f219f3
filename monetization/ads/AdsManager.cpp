/*
 * Runs ads on top of one network adapter, from start-up to the reward callback. Init picks the
 * adapter, builds the three mechanisms, subscribes to the adapter's events, passes the consent on
 * and starts the adapter; its first initialized event settles started_, and preloading follows.
 * Display and hide requests queue behind started_ and then go to the mechanism of their ad type.
 * Events come back through handlers that log them, update the shared flags and timers, and raise
 * the manager's own events. The interstitial cool-down hangs on lastTimeAdsSeen, which clean
 * interstitial closes and granted rewards both move forward.
 */
#include "monetization/ads/AdsManager.h"

#include "engine/log/Log.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/settings/Settings.h"
#include "foundation/log/DovixLog.h"
#include "foundation/log/LogText.h"
#include "foundation/sequence/Sequence.h"
#include "foundation/tools/GameTimer.h"
#include "monetization/ads/BannerBackgroundBehaviour.h"
#include "monetization/ads/BannerTypeMechanism.h"
#include "monetization/ads/EditorAdsProvider.h"
#include "monetization/ads/InterstitialTypeMechanism.h"
#include "monetization/ads/RewardedTypeMechanism.h"
#include "monetization/analytics/AdsEvents.h"
#include "monetization/gdpr/GDPRManager.h"
#include "monetization/settings/MonetizationConfig.h"

#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace Vorbex::Services::Monetization::Ads {

using DevTools::Sequence;
using ExternalServices::Ads::AdsEvents;
using ExternalServices::Ads::INIT_STATE;
using ExternalServices::GDPR::GDPRManager;
using Tools::Plexa::GameTimer;
using UI::Orlacon::DovixLog;
using UI::Orlacon::LogSource;
using UI::Orlacon::LogText;

namespace {

bool SimulatedAds() { return Engine::Settings::GetBool(AdsManager::kSimulatedAdsSetting, true); }

} // namespace

AdsManager::AdsManager() = default;

// The subscriptions go first because their handlers capture this. Stopping the running sequence
// also drops a pending skipped-ad report.
AdsManager::~AdsManager() {
    subscriptions_.Clear();
    if (_rewardedSkippedSequence && _rewardedSkippedSequence->IsRunning()) _rewardedSkippedSequence->StopNow();
}

// The weak pointer is tested before `then` runs, since `then` captures the manager and the promise
// can settle after the manager is destroyed. The deduced return type means this body has to stand
// above its callers in the file.
template <class F>
auto AdsManager::OnceStarted(F then) {
    return started_.Then([alive = std::weak_ptr<char>(lifetime_), then = std::move(then)]() mutable {
        if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
            if (!alive.expired()) then();
        } else {
            // A request that outlives the manager is answered with false, so its caller still gets
            // an answer. Actions without a result are just skipped.
            if (alive.expired()) return Engine::Promise<bool>::Resolved(false);
            return then();
        }
    });
}

Engine::Promise<void> AdsManager::Init() {
    if (MonetizationConfig::Instance()->Ads()->AdMobAndroidId().empty()) {
        throw std::runtime_error(
            "ADS CONFIG : NO ADMOB ID FOUND FOR ANDROID. PLEASE SETUP YOUR ADS CONFIG CORRECTLY :)");
    }
    if (_adsInitPromise) return *_adsInitPromise;

    // Stored before the steps below, so a repeated call returns here instead of building a second
    // adapter. Later callers get started_ itself, which settles without waiting for the preloads;
    // the first caller gets the longer chain built at the end.
    _adsInitPromise = started_;
    try {
        DefineProvider();
        DefineFallback();
        // Subscribing comes before SubInit, so an adapter that raises its initialized event from
        // inside Init is still heard. Consent is also handed over before the adapter starts.
        BindToProviderEvents();
        BindToFallbackEvents();
        SetUserConsent();
        SubInit();
    } catch (...) {
        // A later call answers with this failure instead of a start-up that will never come.
        if (started_.IsPending()) started_.Reject(std::current_exception());
        throw;
    }

    const std::weak_ptr<char> alive = lifetime_;
    return started_
        .Then([this, alive] {
            // Checked before Preload, which reaches the mechanisms through this. The empty list
            // keeps both branches on the same promise type.
            if (alive.expired()) return Engine::Promise<std::vector<bool>>::Resolved({});
            return Engine::Promise<bool>::All(Preload());
        })
        .Then([](const std::vector<bool>&) {})
        .Catch([](std::exception_ptr error) { Engine::Log::Error(LogText::Of(error)); });
}

std::vector<const Engine::TypeInfo*> AdsManager::GetTypesOfAdsProvider() {
    std::vector<const Engine::TypeInfo*> types;
    if (Engine::TypeRegistry::Find<IAdsProvider>() == nullptr) return types;
    // Leaves out abstract types, which cannot be created, and the simulated provider, which
    // DefineProvider creates directly when the setting asks for it. The result keeps the
    // registry's order, and DefineProvider takes the first entry.
    for (const Engine::TypeInfo* type : Engine::TypeRegistry::AssignableTo<IAdsProvider>()) {
        if (type->IsAbstract() || type->CppType() == std::type_index(typeid(Provider::EditorAdsProvider))) continue;
        types.push_back(type);
    }
    return types;
}

void AdsManager::DefineProvider() {
    if (SimulatedAds()) {
        _adsProvider = std::make_shared<Provider::EditorAdsProvider>();
    } else {
        const auto types = GetTypesOfAdsProvider();
        if (types.empty()) throw std::runtime_error("YOU HAVE NO PROVIDER BRIDGE IMPORTED");
        // Several adapters are not an error: with two registered, the first is used and the
        // warning names it.
        if (types.size() > 1) {
            Engine::Log::Warning("YOU HAVE MORE THAN ONE PROVIDER BRIDGE. Please be sure to clean you project. On "
                                 "device, the provider that will be used is : " +
                                 types.front()->FullName());
        }
        _adsProvider = Engine::TypeRegistry::Create<IAdsProvider>(*types.front());
        if (!_adsProvider) throw std::runtime_error(types.front()->FullName() + " cannot be created");
    }
    // Each mechanism listens to the adapter while it is built, ahead of the manager's own handlers.
    providerMechanisms.InsertOrAssign(AD_TYPE::REWARDED, std::make_shared<AdType::RewardedTypeMechanism>(_adsProvider));
    providerMechanisms.InsertOrAssign(AD_TYPE::INTERSTITIAL,
                                      std::make_shared<AdType::InterstitialTypeMechanism>(_adsProvider));
    providerMechanisms.InsertOrAssign(AD_TYPE::BANNER, std::make_shared<AdType::BannerTypeMechanism>(_adsProvider));
}

void AdsManager::DefineFallback() { _fallbackProvider.reset(); }

void AdsManager::BindToProviderEvents() {
    if (!_adsProvider) return;
    IAdsProvider& provider = *_adsProvider;
    // Relays an adapter event with an error text: logged, then raised by the manager.
    const auto relayError = [this](const char* name, AdsDelegate::AdLoaded& own) {
        return [this, name, &own](const std::string& error) {
            LogMessage(name, Outcome(error));
            own.Raise(error);
        };
    };
    const auto relayShown = [this](const char* name, AdsDelegate::AdShown& own) {
        return [this, name, &own] {
            LogMessage(name, "success");
            own.Raise();
        };
    };

    subscriptions_.Add(provider.ProviderInitialized(), [this](bool success) { OnProviderInitialized(success); });
    subscriptions_.Add(provider.BannerLoaded(), relayError("BannerLoaded", BannerLoaded));
    subscriptions_.Add(provider.BannerHidden(), relayError("BannerHidden", BannerHidden));
    subscriptions_.Add(provider.BannerShown(), relayShown("BannerShown", BannerShown));
    subscriptions_.Add(provider.InterstitialLoaded(), relayError("InterstitialLoaded", InterstitialLoaded));
    // Only a close without an error restarts the cool-down, so a failed interstitial does not
    // delay the next paced one. The relay runs first, so listeners to InterstitialClosed still see
    // the old lastTimeAdsSeen.
    subscriptions_.Add(provider.InterstitialClosed(),
           [this, relay = relayError("InterstitialClosed", InterstitialClosed)](const std::string& error) {
               relay(error);
               if (error.empty()) ResetCounter();
           });
    subscriptions_.Add(provider.InterstitialStarted(), relayShown("InterstitialStarted", InterstitialStarted));
    subscriptions_.Add(provider.RewardedLoaded(), relayError("RewardedLoaded", RewardedLoaded));
    subscriptions_.Add(provider.RewardedStarted(), relayShown("RewardedStarted", RewardedStarted));
    subscriptions_.Add(provider.RewardedClosed(), [this](const std::string& error) { OnRewardedClosed(error); });
    subscriptions_.Add(provider.RewardedRewarded(), [this] { OnRewardedRewarded(); });
    // First in line, ahead of whoever relays the manager's reward.
    subscriptions_.Add(RewardedRewarded, [this](const std::string& location) { RunRewardedCallback(location); });
}

void AdsManager::BindToFallbackEvents() {}

void AdsManager::SetUserConsent() {
    // Any answer other than ACCEPTED reaches the adapter as false.
    const auto consent =
        GDPRManager::Instance()->GetUserConsent(ExternalServices::GDPR::CONSENT_TARGET::ADS);
    _adsProvider->SetUserConsent(consent == ExternalServices::GDPR::CONSENT_TYPE::ACCEPTED);
}

void AdsManager::SubInit() {
    // Reported before the adapter's Init, so that START precedes DONE or FAILED even if the
    // adapter answers at once.
    AdsEvents::InitializeAdProvider(INIT_STATE::START, _adsProvider->Name());
    _adsProvider->Init(this);
}

// Starts the loads chosen in the settings and returns those that start-up must wait for. With
// interstitial on PRELOADING_AND_WAITING and rewarded on another preloading mode, both loads start
// but the list holds just the interstitial's promise. Banners are not preloaded here.
std::vector<Engine::Promise<bool>> AdsManager::Preload() {
    const auto ads = MonetizationConfig::Instance()->Ads();
    std::vector<Engine::Promise<bool>> waitFor;
    const auto preload = [&](PreloadingType preloading, AD_TYPE type) {
        if (preloading == PreloadingType::NO_PRELOADING) return;
        auto loading = Mechanism(type).LoadAd();
        if (preloading == PreloadingType::PRELOADING_AND_WAITING) waitFor.push_back(std::move(loading));
    };
    preload(ads->InterstitialPreloadingType(), AD_TYPE::INTERSTITIAL);
    preload(ads->RewardedPreloadingType(), AD_TYPE::REWARDED);
    // With nothing to wait for, one already resolved promise keeps the list from being empty.
    if (waitFor.empty()) waitFor.push_back(Engine::Promise<bool>::Resolved(true));
    return waitFor;
}

void AdsManager::OnProviderInitialized(bool success) {
    LogMessage("ProviderInitialized", "success : " + LogText::Of(success));
    AdsEvents::InitializeAdProvider(success ? INIT_STATE::DONE : INIT_STATE::FAILED, _adsProvider->Name());
    // Resolves on failure too: success = false changes the log and the analytics report, but
    // waiting display requests still go ahead to their mechanisms. The pending test keeps a
    // repeated event from settling the promise twice.
    if (started_.IsPending()) started_.Resolve();
}

// Handles the reward in either order with the close. If the close came at 100.0 and the reward at
// 100.5, the reported delay is 0.5, the skipped report is cancelled and the reward is raised here.
// If the reward comes first, the delay is -1 and OnRewardedClosed raises it later.
void AdsManager::OnRewardedRewarded() {
    LogMessage("RewardedRewarded", "success");
    _wasRewarded = true;
    auto parameters = std::make_shared<AdsEvents::Parameters>();
    parameters->InsertOrAssign(std::string("rewardedEventDelay"),
                               _rewardedCloseEventTime < 0.0f ? -1.0f : GameTimer::GetTime() - _rewardedCloseEventTime);
    AdsEvents::SuccessDisplayAd(AD_TYPE::REWARDED, _lastLocationRewarded, parameters);
    if (_rewardedSkippedSequence && _rewardedSkippedSequence->IsRunning()) _rewardedSkippedSequence->StopNow();
    if (_wasClosed) RewardedRewarded.Raise(_lastLocationRewarded);
}

void AdsManager::OnRewardedClosed(const std::string& error) {
    LogMessage("RewardedClosed", Outcome(error));
    // A clean close without a reward may just mean the reward is late, so the skip is reported
    // only after REWARDED_SKIPPED_TIME, unless OnRewardedRewarded stops the sequence first. The
    // location is copied now, so a later display cannot change what gets reported.
    if (error.empty() && !_wasRewarded) {
        _rewardedCloseEventTime = GameTimer::GetTime();
        _rewardedSkippedSequence = Sequence::Create();
        _rewardedSkippedSequence->AddDelay(REWARDED_SKIPPED_TIME)
            .AddAction([alive = std::weak_ptr<char>(lifetime_), location = _lastLocationRewarded] {
                if (!alive.expired()) AdsEvents::SkippedAd(AD_TYPE::REWARDED, location);
            });
        _rewardedSkippedSequence->Run();
    }
    _wasClosed = true;
    // When the reward is already in, it is raised ahead of RewardedClosed, so the reward callback
    // has run by the time close listeners are told.
    if (_wasRewarded) RewardedRewarded.Raise(_lastLocationRewarded);
    RewardedClosed.Raise(error);
}

// Restarts the interstitial cool-down even when no callback is stored for the location.
void AdsManager::RunRewardedCallback(const std::string& location) {
    ResetCounter();
    auto* stored = _rewardedCallback.Find(location);
    if (stored == nullptr) return;
    // Moved out and erased before the call, so it runs once per registration, and a callback that
    // requests another ad for the same location does not have its new entry erased.
    std::function<void()> callback = std::move(*stored);
    _rewardedCallback.Erase(location);
    if (callback) callback();
}

// With a last ad at 100 and a minimum time of 60, this is false at 159 and true from 160 on. As
// lastTimeAdsSeen starts at 0, the first paced interstitial also has to wait until the game timer
// reaches the minimum time.
bool AdsManager::IsConditionalDisplay() const {
    return GameTimer::GetTime() - lastTimeAdsSeen >=
           static_cast<float>(MonetizationConfig::Instance()->Ads()->MinimumTime());
}

void AdsManager::ResetCounter() { lastTimeAdsSeen = GameTimer::GetTime(); }

// The mechanisms exist once DefineProvider has run, so asking earlier throws. The two readiness
// queries below answer false in that case instead.
AdsManager::AdTypeMechanism& AdsManager::Mechanism(AD_TYPE type) const {
    const auto* mechanism = providerMechanisms.Find(type);
    if (mechanism == nullptr) throw std::logic_error("AdsManager : the ads service has not been started");
    return **mechanism;
}

bool AdsManager::IsInterstitialReady() const {
    const auto* mechanism = providerMechanisms.Find(AD_TYPE::INTERSTITIAL);
    return mechanism != nullptr && (*mechanism)->IsAdReady();
}

bool AdsManager::IsRewardedReady() const {
    const auto* mechanism = providerMechanisms.Find(AD_TYPE::REWARDED);
    return mechanism != nullptr && (*mechanism)->IsAdReady();
}

Engine::Promise<bool> AdsManager::DisplayInterstitial(const std::string& location, bool conditionalDisplay,
                                                      bool loadingScreen) {
    return OnceStarted([this, location, conditionalDisplay, loadingScreen] {
        // The cool-down is judged when the adapter has started, not when the request was made. A
        // request that comes too early is answered false without reaching the mechanism.
        if (conditionalDisplay && !IsConditionalDisplay()) return Engine::Promise<bool>::Resolved(false);
        return Mechanism(AD_TYPE::INTERSTITIAL).DisplayAd(location, loadingScreen);
    });
}

Engine::Promise<bool> AdsManager::DisplayRewarded(const std::string& location, std::function<void()> rewardedCallback,
                                                  bool loadingScreen) {
    // Clears what the previous rewarded ad left behind; otherwise its close or reward would count
    // towards this one. A second request for the same location replaces the stored callback.
    _wasClosed = false;
    _wasRewarded = false;
    _rewardedCloseEventTime = -1.0f;
    _rewardedCallback.InsertOrAssign(location, std::move(rewardedCallback));
    return OnceStarted([this, location, loadingScreen] {
        // Set before DisplayAd, because the reward and close handlers read the location from here.
        _lastLocationRewarded = location;
        return Mechanism(AD_TYPE::REWARDED).DisplayAd(location, loadingScreen);
    });
}

Engine::Promise<bool> AdsManager::DisplayBanner() {
    return OnceStarted([this] {
        // Records that a banner was asked for, whatever DisplayAd later answers; HideBanner relies
        // on this flag.
        _displayingBanner = true;
        if (auto background = BannerBackgroundBehaviour::Instance(); background != nullptr) background->SetActive(true);
        return Mechanism(AD_TYPE::BANNER).DisplayAd("", false);
    });
}

Engine::Promise<bool> AdsManager::ReDisplayBanner() {
    return _wasDisplayingBanner ? DisplayBanner() : Engine::Promise<bool>::Resolved(false);
}

void AdsManager::HideBanner(bool saveIfWasDisplaying) {
    OnceStarted([this, saveIfWasDisplaying] {
        // Hiding a hidden banner keeps the memory of the last one shown.
        if (_displayingBanner || !saveIfWasDisplaying) _wasDisplayingBanner = _displayingBanner && saveIfWasDisplaying;
        _displayingBanner = false;
        if (auto background = BannerBackgroundBehaviour::Instance(); background != nullptr) {
            background->SetActive(false);
        }
        Mechanism(AD_TYPE::BANNER).CloseAd();
    });
}

void AdsManager::LogMessage(const std::string& method, const std::string& message) const {
    // Works before an adapter is chosen too; the brackets are then empty.
    DovixLog::Log(LogSource::Ads, "[" + (_adsProvider ? _adsProvider->Name() : std::string()) + "]: " + method +
                                      " => " + message);
}

std::string AdsManager::Outcome(const std::string& error) { return error.empty() ? "success" : "error: " + error; }

} // namespace Vorbex::Services::Monetization::Ads
