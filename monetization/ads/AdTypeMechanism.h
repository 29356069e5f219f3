#pragma once

#include "engine/promise/Promise.h"
#include "engine/scene/Ref.h"
#include "monetization/ads/AD_TYPE.h"
#include "monetization/ads/AdsDelegate.h"
#include "monetization/ads/IAdsProvider.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}
namespace Vorbex::Services::DevTools {
class Sequence;
}
namespace Vorbex::Tools::Class {
class ExponentialBackOff;
}

namespace Vorbex::Services::Monetization::AdType {

// Drives one ad type over the adapter: loads it, retries failed loads with a growing delay, reports each step of
// the ad funnel, waits briefly behind a loading screen for an ad that is not ready yet, and turns the adapter's
// events into one boolean answer per display request. Subclasses only choose the adapter operations and events.
//
// Load side: idle -> loading (LoadAd; a 30 s real-time time-out that only reports) -> ready, or retrying (the
// load answered false; up to 4 retries after 0.5, 1, 2 and 4 s of scaled time, reported as retries only) -> idle
// after the fifth failure. Display side: waiting (at most 2 s of real time behind the loading screen), showing,
// answered (true only after a clean close); every answered request starts the next load. Main thread only.
class AdTypeMechanism {
public:
    using LoadingDelegate = std::function<void()>;
    using DisplayDelegate = std::function<void()>;
    using CloseDelegate = std::function<void()>;
    using IAdsProvider = Ads::Provider::IAdsProvider;
    using AdsDelegate = Ads::Event::AdsDelegate;

    static constexpr float TIMEOUT_TIME = 30.0f;

    // Raised at the start of OnAdLoaded, OnAdClosed and OnAdShown.
    AdsDelegate::AdLoaded Loaded;
    AdsDelegate::AdClosed Closed;
    AdsDelegate::AdShown Shown;

    virtual ~AdTypeMechanism();
    AdTypeMechanism(const AdTypeMechanism&) = delete;
    AdTypeMechanism& operator=(const AdTypeMechanism&) = delete;

    bool IsAdReady() const { return _isAdReady; }
    AD_TYPE Type() const { return _selfType; }

    // Creates the retry back-off; subclasses then bind their adapter operations and events.
    virtual void ChoosePointer();
    virtual Engine::Promise<bool> LoadAd();
    virtual Engine::Promise<bool> DisplayAd(const std::string& location, bool loadingScreen = true);
    virtual void StartDisplayAd();
    virtual bool AfterDisplayAd(bool result);
    virtual void CloseAd();
    virtual void OnAdLoaded(const std::string& error);
    virtual void OnAdShown();
    virtual void OnAdClosed(const std::string& error);
    void ShowLoadingScreen();
    void DestroyLoadingScreen();

    // How long a display request waits behind the loading screen, in real seconds.
    static constexpr float LOADING_SCREEN_WAIT = 2.0f;

protected:
    // Registers with the adapter. Subclasses call ChoosePointer() in their own constructor, where it reaches
    // their override.
    AdTypeMechanism(AD_TYPE type, std::shared_ptr<IAdsProvider> provider);

    // Puts the adapter's operations behind the three pointers and listens to the type's three events (loaded,
    // closed, shown, in that order) for the mechanism's life.
    void Bind(LoadingDelegate load, DisplayDelegate display, CloseDelegate close, AdsDelegate::AdLoaded& loaded,
              AdsDelegate::AdClosed& closed, AdsDelegate::AdShown& shown);
    // A new pending display request, started now; the caller gets its answer after AfterDisplayAd.
    Engine::Promise<bool> StartNewDisplay();
    Engine::Promise<bool> AnswerOf(const Engine::Promise<bool>& display);
    // The base's close, then the success report of a clean close.
    void CloseReportingSuccess(const std::string& error);
    bool DisplayPending() const { return _displayAd.has_value() && _displayAd->IsPending(); }
    bool LoadPending() const { return _loadingAd.has_value() && _loadingAd->IsPending(); }
    // A callback that does nothing once the mechanism is gone (sequences and promises may outlive it).
    std::function<void()> WhileAlive(std::function<void()> action) const;
    std::weak_ptr<char> Alive() const { return lifetime_; }

    bool _isAdReady = false;
    std::optional<Engine::Promise<bool>> _displayAd;
    std::optional<Engine::Promise<bool>> _loadingAd;
    Engine::Ref<Engine::GameObject> _loadingScreenInstance;
    AD_TYPE _selfType;
    std::shared_ptr<IAdsProvider> _providerInstance;
    LoadingDelegate _loadingPointer;
    DisplayDelegate _displayPointer;
    CloseDelegate _closePointer;
    std::string _oldLocation;
    // Kept for the pause-during-ad option, which is always off: a display never changes the time scale.
    float _oldTimeScale = 1.0f;
    float _startLoadTime = 0.0f;
    std::shared_ptr<DevTools::Sequence> _timeoutSequence;
    std::unique_ptr<Tools::Class::ExponentialBackOff> _loadingBackOff;
    bool _isInBackoff = false;

private:
    void RetryLoad(std::int32_t index);
    void GiveUpCheck(const std::string& location);
    void ArrivalCheck(bool loaded);

    std::shared_ptr<DevTools::Sequence> loadingScreenWait_;
    std::vector<std::function<void()>> unsubscribers_;
    std::shared_ptr<char> lifetime_ = std::make_shared<char>();
};

} // namespace Vorbex::Services::Monetization::AdType
