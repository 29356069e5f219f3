/*
 * Carries one ad type through loading, display and close on top of an adapter, answering callers
 * with promises. Bind connects the adapter's calls and events; LoadAd and DisplayAd start work,
 * while OnAdLoaded and OnAdClosed settle the pending promises. A finished display loads the next
 * ad, and a failed load goes to the back-off, which calls RetryLoad. ChoosePointer creates that
 * back-off and has to run before LoadAd. Since an adapter may answer inside a call, the state its
 * answer needs is set beforehand.
 */
#include "monetization/ads/AdTypeMechanism.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "foundation/sequence/Sequence.h"
#include "foundation/tools/ExponentialBackOff.h"
#include "foundation/tools/GameTimer.h"
#include "monetization/analytics/AdsEvents.h"
#include "monetization/settings/MonetizationConfig.h"

#include <utility>

namespace Vorbex::Services::Monetization::AdType {

using DevTools::Sequence;
using ExternalServices::Ads::AdsEvents;
using Tools::Plexa::GameTimer;

namespace {

const std::string& LoadingScreenTemplate() { return MonetizationConfig::Instance()->Ads()->LoadingScreenPrefab(); }

bool HasLoadingScreenTemplate() { return Engine::Templates::Has(LoadingScreenTemplate()); }

} // namespace

AdTypeMechanism::AdTypeMechanism(AD_TYPE type, std::shared_ptr<IAdsProvider> provider)
    : _selfType(type), _providerInstance(std::move(provider)) {
    if (_providerInstance) _providerInstance->RegisterMechanism(this);
}

AdTypeMechanism::~AdTypeMechanism() {
    // The handlers capture this, so they are removed before the object goes; the sequences are
    // stopped for the same reason.
    for (auto& unsubscribe : unsubscribers_) unsubscribe();
    if (_timeoutSequence && _timeoutSequence->IsRunning()) _timeoutSequence->StopNow();
    if (loadingScreenWait_ && loadingScreenWait_->IsRunning()) loadingScreenWait_->StopNow();
    if (_providerInstance) _providerInstance->UnregisterMechanism(this);
}

std::function<void()> AdTypeMechanism::WhileAlive(std::function<void()> action) const {
    // The action holds only a weak reference to lifetime_, so it doesn't keep the mechanism alive
    // and is skipped once lifetime_ is gone.
    return [alive = std::weak_ptr<char>(lifetime_), action = std::move(action)] {
        if (!alive.expired()) action();
    };
}

void AdTypeMechanism::ChoosePointer() {
    _loadingBackOff = std::make_unique<Tools::Class::ExponentialBackOff>(
        [this](std::int32_t index) { RetryLoad(index); }, 0.5f, 2.0f, 5);
}

void AdTypeMechanism::Bind(LoadingDelegate load, DisplayDelegate display, CloseDelegate close,
                           AdsDelegate::AdLoaded& loaded, AdsDelegate::AdClosed& closed, AdsDelegate::AdShown& shown) {
    _loadingPointer = std::move(load);
    _displayPointer = std::move(display);
    _closePointer = std::move(close);
    const auto loadedToken = loaded.Subscribe([this](const std::string& error) { OnAdLoaded(error); });
    const auto closedToken = closed.Subscribe([this](const std::string& error) { OnAdClosed(error); });
    const auto shownToken = shown.Subscribe([this] { OnAdShown(); });
    // The adapter outlives its mechanisms (each holds a share of it).
    unsubscribers_.push_back([&loaded, loadedToken] { loaded.Unsubscribe(loadedToken); });
    unsubscribers_.push_back([&closed, closedToken] { closed.Unsubscribe(closedToken); });
    unsubscribers_.push_back([&shown, shownToken] { shown.Unsubscribe(shownToken); });
}

void AdTypeMechanism::RetryLoad(std::int32_t index) {
    AdsEvents::RetryLoadAd(_selfType, index);
    // Marks the answer as belonging to a retry, so OnAdLoaded leaves out the success and failure
    // events of a first attempt.
    _isInBackoff = true;
    if (_loadingPointer) _loadingPointer();
}

Engine::Promise<bool> AdTypeMechanism::LoadAd() {
    if (_isAdReady) return Engine::Promise<bool>::Resolved(true);
    // Callers who ask during a load share its promise instead of starting a second request.
    if (LoadPending()) return *_loadingAd;

    AdsEvents::StartLoadAd(_selfType);
    _loadingBackOff->Reset();
    _isInBackoff = false;
    Engine::Promise<bool> loading;
    // The local copy is what gets returned: an answer inside the load call can start a display,
    // and StartDisplayAd resets _loadingAd.
    _loadingAd = loading;
    // The clock and the time-out start before the request: an adapter may answer inside the load call.
    _startLoadTime = GameTimer::GetTime();
    _timeoutSequence = Sequence::Create();
    _timeoutSequence->AddRealTimeDelay(TIMEOUT_TIME).AddAction(WhileAlive([this] {
        // Only reports; the promise stays open until the adapter answers.
        AdsEvents::TimeoutLoadAd(_selfType);
    }));
    _timeoutSequence->Run();
    if (_loadingPointer) _loadingPointer();
    return loading;
}

void AdTypeMechanism::OnAdLoaded(const std::string& error) {
    Loaded.Raise(error);
    const bool ready = error.empty();
    // Set before the promise resolves, because continuations such as ArrivalCheck read it.
    _isAdReady = ready;
    // Its continuations may start a display at once (which clears the ready flag): what follows goes by the answer.
    if (LoadPending()) _loadingAd->Resolve(ready);

    if (!_timeoutSequence) {
        Engine::Log::Warning("AdsManager : No timeout sequence found, this shouldn't happen.");
    } else if (_timeoutSequence->IsRunning()) {
        _timeoutSequence->StopNow();
    }

    const float elapsed = GameTimer::GetTime() - _startLoadTime;
    if (ready) {
        if (!_isInBackoff) AdsEvents::SuccessLoadAd(_selfType, elapsed);
        _loadingBackOff->Succeded();
    } else {
        if (!_isInBackoff) AdsEvents::FailedLoadAd(_selfType, error, elapsed);
        _loadingBackOff->Failed();
    }
}

Engine::Promise<bool> AdTypeMechanism::AnswerOf(const Engine::Promise<bool>& display) {
    const std::weak_ptr<char> alive = lifetime_;
    // The next load is chained here once per display. A second caller of DisplayAd gets _displayAd
    // itself, so it doesn't start another load.
    return display.Then([this, alive](const bool& result) { return alive.expired() ? result : AfterDisplayAd(result); });
}

Engine::Promise<bool> AdTypeMechanism::StartNewDisplay() {
    Engine::Promise<bool> display;
    // Stored before the display starts, so a close event raised inside the call finds a promise to
    // resolve.
    _displayAd = display;
    StartDisplayAd();
    return AnswerOf(display);
}

Engine::Promise<bool> AdTypeMechanism::DisplayAd(const std::string& location, bool loadingScreen) {
    AdsEvents::ButtonClickedAd(_selfType, location);
    if (DisplayPending()) return *_displayAd;
    _oldLocation = location;

    std::optional<Engine::Promise<bool>> loading;
    if (!_isAdReady) {
        // Asked for even when this request is about to be refused, so a later one may find an ad
        // ready.
        loading = LoadAd();
        if (!loadingScreen || !HasLoadingScreenTemplate()) {
            AdsEvents::NoFillAd(_selfType, location);
            return Engine::Promise<bool>::Resolved(false);
        }
    }
    // Tested again because LoadAd may have been answered within the call.
    if (_isAdReady) return StartNewDisplay();

    Engine::Promise<bool> display;
    _displayAd = display;
    // Created before Then below, as ArrivalCheck uses it and may run at once if the load has
    // already answered.
    loadingScreenWait_ = Sequence::Create();
    loadingScreenWait_->AddRealTimeDelay(LOADING_SCREEN_WAIT).AddAction(WhileAlive([this, location] {
        GiveUpCheck(location);
    }));
    loadingScreenWait_->Run();
    const std::weak_ptr<char> alive = lifetime_;
    loading->Then([this, alive](const bool& loaded) {
        if (!alive.expired()) ArrivalCheck(loaded);
    });
    ShowLoadingScreen();
    return AnswerOf(display);
}

void AdTypeMechanism::GiveUpCheck(const std::string& location) {
    if (_isAdReady) {
        StartDisplayAd();
        return;
    }
    DestroyLoadingScreen();
    AdsEvents::NoFillAd(_selfType, location);
    // CloseAd may have answered this display already.
    if (DisplayPending()) _displayAd->Resolve(false);
}

void AdTypeMechanism::ArrivalCheck(bool loaded) {
    if (!loaded) {
        // The give-up check still answers at its time, and shows the ad if a retry made it ready by then.
        DestroyLoadingScreen();
        return;
    }
    // After a give-up the sequence has ended (stopping it only warns); the ad is still shown, unanswered.
    loadingScreenWait_->StopNow();
    // Another waiting request's arrival may already have shown this ad: showing it twice would fail the display.
    if (_isAdReady) StartDisplayAd();
}

void AdTypeMechanism::StartDisplayAd() {
    DestroyLoadingScreen();
    // Both are cleared before the adapter is called, so that the load following the close starts a
    // new request instead of returning the used ad.
    _loadingAd.reset();
    _isAdReady = false;
    AdsEvents::StartDisplayAd(_selfType, _oldLocation);
    if (_displayPointer) _displayPointer();
}

bool AdTypeMechanism::AfterDisplayAd(bool result) {
    LoadAd();
    return result;
}

void AdTypeMechanism::CloseAd() {
    // Settles the answer as false first; a close event that follows then finds this display no
    // longer pending and can't turn it into true.
    if (DisplayPending()) _displayAd->Resolve(false);
    if (_closePointer) _closePointer();
}

void AdTypeMechanism::OnAdShown() { Shown.Raise(); }

void AdTypeMechanism::OnAdClosed(const std::string& error) {
    Closed.Raise(error);
    if (!error.empty()) AdsEvents::FailedDisplayAd(_selfType, error, _oldLocation);
    if (DisplayPending()) _displayAd->Resolve(error.empty());
}

void AdTypeMechanism::CloseReportingSuccess(const std::string& error) {
    // The qualified name calls this class's handler directly, even from an override of OnAdClosed
    // that calls this method, which would otherwise recurse.
    AdTypeMechanism::OnAdClosed(error);
    if (error.empty()) AdsEvents::SuccessDisplayAd(_selfType, _oldLocation);
}

void AdTypeMechanism::ShowLoadingScreen() {
    // One screen at most: a second call while one is up does nothing.
    if (_loadingScreenInstance != nullptr || !HasLoadingScreenTemplate()) return;
    _loadingScreenInstance = Engine::Templates::Instantiate(LoadingScreenTemplate());
}

void AdTypeMechanism::DestroyLoadingScreen() {
    if (_loadingScreenInstance == nullptr || !HasLoadingScreenTemplate()) return;
    Engine::Object::Destroy(_loadingScreenInstance);
    // Destruction waits for the end of the frame; the screen is off show from now on.
    _loadingScreenInstance = nullptr;
}

} // namespace Vorbex::Services::Monetization::AdType
