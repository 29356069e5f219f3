/*
 * Puts the ads, purchases and consent services behind one facade and turns calls away while the
 * service they need is not ready. Init starts purchases and consent at once, but the outcomes are
 * recorded in a fixed order: consent, ads, then purchases, each step being entered from the one
 * before. A failed step is recorded and the chain goes on. The CorrectlyInit value of each
 * container carries the outcome to the other methods: 0 before the step settles, 1 after a success
 * and -1 after a failure.
 */
#include "monetization/facade/MonetizationManager.h"

#include "engine/log/Log.h"
#include "foundation/log/DovixLog.h"
#include "foundation/log/LogText.h"
#include "monetization/analytics/AnalyticsCenter.h"

#include <stdexcept>
#include <utility>

namespace Vorbex::Services::Monetization {

using UI::Orlacon::DovixLog;
using UI::Orlacon::LogSource;
using UI::Orlacon::LogText;

namespace {

// A service's start-up as a promise: what it throws becomes the rejection, as it would inside a continuation.
template <class F>
Engine::Promise<void> StartUp(F&& start) {
    // Only a throw made during the call itself is caught here; a later failure arrives through the
    // returned promise.
    try {
        return start();
    } catch (...) {
        return Engine::Promise<void>::Rejected(std::current_exception());
    }
}

// A failure sets -1 whatever the state was; a success moves it only from 0 to 1, running `onFirstSuccess` before
// its line.
template <class T, class F>
void Settle(ServiceContainer<T>& container, LogSource source, const std::exception_ptr& error, F onFirstSuccess) {
    if (error) {
        container.CorrectlyInit = -1;
        DovixLog::LogError(source, "Fail to Init : " + LogText::Of(error));
    }
    // A failure leaves here too, since it has just set -1. A repeated success finds 1 and also
    // leaves, so onFirstSuccess does not run again unless the state goes back to 0.
    if (container.CorrectlyInit != 0) return;
    container.CorrectlyInit = 1;
    onFirstSuccess();
    DovixLog::Log(source, "Initialized correctly");
}
template <class T>
void Settle(ServiceContainer<T>& container, LogSource source, const std::exception_ptr& error) {
    Settle(container, source, error, [] {});
}

// Runs `step` with the promise's failure (null on success), unless the facade is gone by then.
template <class P, class F>
void OnSettled(const P& promise, std::weak_ptr<MonetizationManager> weak, F step) {
    // The first handler takes any number of arguments, so it fits a promise of void as well as one
    // with a value. If the facade is gone, step is not run and the chain ends there.
    promise.Then(
        [weak, step](auto&&...) {
            if (auto self = weak.lock()) step(*self, std::exception_ptr());
        },
        [weak, step](const std::exception_ptr& error) {
            if (auto self = weak.lock()) step(*self, error);
        });
}

} // namespace

MonetizationManager::MonetizationManager()
    : _adsContainer(std::shared_ptr<AdsManager>()), _iapContainer(std::shared_ptr<IAPManager>()),
      _gdprContainer(std::shared_ptr<GDPRManager>()) {
    // Tested before the services are fetched, so a refused second facade does not reach Instance()
    // on them. Until then the containers hold null services.
    if (HasInstance()) throw std::logic_error("You shouldn't create a new instance of this class");
    _iapContainer = ServiceContainer<IAPManager>(IAPManager::Instance());
    _adsContainer = ServiceContainer<AdsManager>();
    _gdprContainer = ServiceContainer<GDPRManager>(GDPRManager::Instance());
}

// The facade must be owned by a shared_ptr by now; otherwise weak_from_this is empty and no step
// follows. The purchases promise is started first and carried through the next two steps, which
// delays its recording but not its work.
Engine::Promise<bool> MonetizationManager::Init() {
    Engine::Promise<bool> result;
    const std::shared_ptr<IAPManager> iap = _iapContainer.Service;
    // StartUp runs the lambda before it returns, so the local can be captured by reference.
    Engine::Promise<void> purchases = StartUp([&iap] {
        // The purchases service is only made while the application plays; without it that step fails.
        if (!iap) throw std::logic_error("No purchases service: the application is not playing");
        return iap->Init();
    });
    const std::shared_ptr<GDPRManager> gdpr = _gdprContainer.Service;
    const Engine::Promise<void> consent = StartUp([&gdpr] { return gdpr->Init(); });
    OnSettled(consent, weak_from_this(), [purchases, result](MonetizationManager& self, std::exception_ptr error) {
        self.AfterConsent(std::move(error), purchases, result);
    });
    return result;
}

// Runs after a consent success and a consent failure alike. The error only marks the consent
// container, and the ads step starts in both cases.
void MonetizationManager::AfterConsent(std::exception_ptr error, Engine::Promise<void> purchases,
                                       Engine::Promise<bool> result) {
    Settle(_gdprContainer, LogSource::GDPR, error);
    const std::shared_ptr<AdsManager> ads = _adsContainer.Service;
    // A centre that cannot be created fails the ads step, and the ads service is then not started.
    const Engine::Promise<void> adsStarted = StartUp([&ads] {
        ExternalServices::Analytics::AnalyticsCenter::Init();
        return ads->Init();
    });
    OnSettled(adsStarted, weak_from_this(), [purchases, result](MonetizationManager& self, std::exception_ptr e) {
        self.AfterAds(std::move(e), purchases, result);
    });
}

// The relays are bound once the ads service has started, so events it raises during its own
// start-up do not reach the facade's listeners.
void MonetizationManager::AfterAds(std::exception_ptr error, Engine::Promise<void> purchases,
                                   Engine::Promise<bool> result) {
    // Bound only on the first success, so each event is relayed once however often Init runs.
    Settle(_adsContainer, LogSource::Ads, error, [this] { BindRelays(); });
    // Written only now, even when the store answered long ago: purchases refuse until the ads step settled.
    OnSettled(purchases, weak_from_this(), [result](MonetizationManager& self, std::exception_ptr e) {
        self.AfterPurchases(std::move(e), result);
    });
}

// Last step, and the only one that settles the promise returned by Init. That promise is not
// rejected: if ads ended at -1 while the other two reached 1, the failure shows in the combined
// answer.
void MonetizationManager::AfterPurchases(std::exception_ptr error, Engine::Promise<bool> result) {
    Settle(_iapContainer, LogSource::IAP, error);
    result.Resolve(IsCorrectlyInit());
}

void MonetizationManager::BindRelays() {
    const std::weak_ptr<MonetizationManager> weak = weak_from_this();
    // Makes a handler that raises the facade's event of the same kind with whatever arguments
    // arrive. The handler keeps its own weak copy, so the ads service does not keep the facade
    // alive, and an event that comes after its end is dropped.
    const auto relay = [&weak](auto MonetizationManager::*event) {
        return [weak, event](const auto&... args) {
            if (auto self = weak.lock()) ((*self).*event).Raise(args...);
        };
    };
    AdsManager& ads = *_adsContainer.Service;
    ads.BannerLoaded.Subscribe(relay(&MonetizationManager::BannerLoaded));
    ads.BannerHidden.Subscribe(relay(&MonetizationManager::BannerHidden));
    ads.BannerShown.Subscribe(relay(&MonetizationManager::BannerShown));
    ads.InterstitialLoaded.Subscribe(relay(&MonetizationManager::InterstitialLoaded));
    ads.InterstitialClosed.Subscribe(relay(&MonetizationManager::InterstitialClosed));
    ads.InterstitialStarted.Subscribe(relay(&MonetizationManager::InterstitialStarted));
    ads.RewardedLoaded.Subscribe(relay(&MonetizationManager::RewardedLoaded));
    ads.RewardedClosed.Subscribe(relay(&MonetizationManager::RewardedClosed));
    ads.RewardedStarted.Subscribe(relay(&MonetizationManager::RewardedStarted));
    ads.RewardedRewarded.Subscribe(relay(&MonetizationManager::RewardedRewarded));
}

bool MonetizationManager::IsCorrectlyInit() const {
    return _adsContainer.IsCorrectlyInit() && _iapContainer.IsCorrectlyInit() && _gdprContainer.IsCorrectlyInit();
}

bool MonetizationManager::IsRewardedReady() const {
    // The state is tested first, so the service is not touched before its start has succeeded.
    // This question and the two below answer false without logging a refusal, which suits repeated
    // polling.
    return _adsContainer.CorrectlyInit == 1 && _adsContainer.Service->IsRewardedReady();
}

bool MonetizationManager::IsInterstitialReady() const {
    return _adsContainer.CorrectlyInit == 1 && _adsContainer.Service->IsInterstitialReady();
}

bool MonetizationManager::IsDisplayingBanner() const {
    return _adsContainer.CorrectlyInit == 1 && _adsContainer.Service->IsDisplayingBanner();
}

// For methods that have no promise to carry a refusal. CheckService gives a text when the call
// must be turned away; it is logged, and the caller then returns its own neutral value.
template <class T>
bool MonetizationManager::RefusedAndLogged(const ServiceContainer<T>& container) {
    const std::optional<std::string> refusal = CheckService(container);
    if (refusal) Engine::Log::Error(*refusal);
    return refusal.has_value();
}

Engine::Promise<bool> MonetizationManager::DisplayInterstitial(const std::string& location, bool conditionalDisplay,
                                                               bool loadingScreen) {
    // A filled result is the answer to give back at once; the service is used only when it is
    // empty. The other methods that return a promise open with the same guard.
    if (auto refused = Refused<bool>(_adsContainer)) return *refused;
    return _adsContainer.Service->DisplayInterstitial(location, conditionalDisplay, loadingScreen);
}

Engine::Promise<bool> MonetizationManager::DisplayRewarded(const std::string& location,
                                                           std::function<void()> rewardCallback, bool loadingScreen) {
    if (auto refused = Refused<bool>(_adsContainer)) return *refused;
    // The callback is handed over only after the guard. A refused call drops it without running
    // it.
    return _adsContainer.Service->DisplayRewarded(location, std::move(rewardCallback), loadingScreen);
}

Engine::Promise<bool> MonetizationManager::DisplayBanner() {
    if (auto refused = Refused<bool>(_adsContainer)) return *refused;
    return _adsContainer.Service->DisplayBanner();
}

void MonetizationManager::HideBanner() {
    if (RefusedAndLogged(_adsContainer)) return;
    _adsContainer.Service->HideBanner(true);
}

Engine::Promise<bool> MonetizationManager::ReDisplayBanner() {
    if (auto refused = Refused<bool>(_adsContainer)) return *refused;
    return _adsContainer.Service->ReDisplayBanner();
}

bool MonetizationManager::IsConditionalDisplay() {
    // False also stands for a refusal here, so a caller cannot tell the two cases apart from the
    // value.
    if (RefusedAndLogged(_adsContainer)) return false;
    return _adsContainer.Service->IsConditionalDisplay();
}

Engine::Promise<bool> MonetizationManager::BuyInApp(const std::string& name) {
    if (auto refused = Refused<bool>(_iapContainer)) return *refused;
    return _iapContainer.Service->BuyInApp(name);
}

// The id is passed on as it came, even when empty; this method does not check it.
Engine::Promise<bool> MonetizationManager::BuyInAppById(const std::optional<std::string>& bundleID) {
    if (auto refused = Refused<bool>(_iapContainer)) return *refused;
    return _iapContainer.Service->BuyInAppById(bundleID);
}

Engine::Promise<bool> MonetizationManager::BuyNoAds() {
    if (auto refused = Refused<bool>(_iapContainer)) return *refused;
    return _iapContainer.Service->BuyNoAds();
}

Engine::Promise<bool> MonetizationManager::ConsumeInApp(const std::string& name) {
    if (auto refused = Refused<bool>(_iapContainer)) return *refused;
    // The service answers at once, and the wrapping keeps the same promise form as the other
    // purchase calls.
    return Engine::Promise<bool>::Resolved(_iapContainer.Service->ConsumeProduct(name));
}

Engine::Promise<bool> MonetizationManager::ConsumeNoAds() {
    if (auto refused = Refused<bool>(_iapContainer)) return *refused;
    return Engine::Promise<bool>::Resolved(_iapContainer.Service->ConsumeNoAds());
}

// False means either not bought or not ready yet. If the store has answered but the ads step is
// still pending, CorrectlyInit of purchases is still 0.
bool MonetizationManager::HasBought(const std::string& name) {
    if (RefusedAndLogged(_iapContainer)) return false;
    return _iapContainer.Service->HasBought(name);
}

// As with HasBought, an early false is no proof that the player lacks the purchase. Ask after the
// promise from Init has resolved.
bool MonetizationManager::HasNoAds() {
    if (RefusedAndLogged(_iapContainer)) return false;
    return _iapContainer.Service->HasNoAds();
}

Engine::Promise<std::vector<MonetizationManager::ProductPtr>> MonetizationManager::RestorePurchase() {
    // The type given here has to match the promised list, since the refusal is returned as this
    // method's own result.
    if (auto refused = Refused<std::vector<ProductPtr>>(_iapContainer)) return *refused;
    return _iapContainer.Service->RestorePurchases();
}

std::shared_ptr<Libs::JSON::JSONObject> MonetizationManager::GetInAppLocalizedInfo(const std::string& name) {
    // Callers must expect null, which is what a refusal gives.
    if (RefusedAndLogged(_iapContainer)) return nullptr;
    return _iapContainer.Service->GetLocalizedInfos(name);
}

void MonetizationManager::DisplayGDPR(const std::string& location) {
    if (RefusedAndLogged(_gdprContainer)) return;
    _gdprContainer.Service->ShowPopUp(location);
}

} // namespace Vorbex::Services::Monetization
