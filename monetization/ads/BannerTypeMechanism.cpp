/*
 * Runs banner requests on top of the common ad mechanism. DisplayAd joins a display in progress,
 * starts one at once if a banner is ready, or parks its promise in waiting_ until the load
 * settles. CloseAd ends the current display and the parked requests together.
 */
#include "monetization/ads/BannerTypeMechanism.h"

#include "monetization/analytics/AdsEvents.h"

namespace Vorbex::Services::Monetization::AdType {

using ExternalServices::Ads::AdsEvents;

BannerTypeMechanism::BannerTypeMechanism(std::shared_ptr<IAdsProvider> provider)
    : AdTypeMechanism(AD_TYPE::BANNER, std::move(provider)) {
    // During base construction a virtual call cannot reach this override, so the binding is made
    // here.
    ChoosePointer();
}

void BannerTypeMechanism::ChoosePointer() {
    AdTypeMechanism::ChoosePointer();
    IAdsProvider* provider = _providerInstance.get();
    Bind([provider] { provider->LoadBanner(); },
         [this, provider] {
             provider->DisplayBanner();
             // Keeps a displayed banner marked as ready, so a later request skips the load.
             _isAdReady = true;
         },
         [this, provider] {
             // A banner still loading would show up after the hide: hide it once its load has settled.
             if (LoadPending()) {
                 _loadingAd->Finally(WhileAlive([provider] { provider->HideBanner(); }));
             } else {
                 provider->HideBanner();
             }
         },
         provider->BannerLoaded(), provider->BannerHidden(), provider->BannerShown());
}

Engine::Promise<bool> BannerTypeMechanism::DisplayAd(const std::string& location, bool) {
    AdsEvents::ButtonClickedAd(_selfType, location);
    if (DisplayPending()) return *_displayAd;
    _oldLocation = location;
    if (_isAdReady) return StartNewDisplay();

    Engine::Promise<bool> answer;
    waiting_.push_back(answer);
    const std::weak_ptr<char> alive = Alive();
    LoadAd().Then([this, alive, location, answer](const bool& loaded) {
        // The load may settle after the mechanism is destroyed or after CloseAd has answered this
        // request, so both are checked before any member is used.
        if (alive.expired() || !answer.IsPending()) return;
        std::erase(waiting_, answer);
        if (!loaded) {
            AdsEvents::NoFillAd(_selfType, location);
            answer.Resolve(false);
            return;
        }
        // Requests that waited for the same load share one display.
        const Engine::Promise<bool> display = DisplayPending() ? *_displayAd : StartNewDisplay();
        display.Then([answer](const bool& result) { answer.Resolve(result); });
    });
    return answer;
}

void BannerTypeMechanism::CloseAd() {
    AdTypeMechanism::CloseAd();
    // Emptied before the answers go out: a continuation may call DisplayAd, and its push_back
    // would invalidate a loop over waiting_ itself.
    const std::vector<Engine::Promise<bool>> waiting = std::move(waiting_);
    waiting_.clear();
    for (const auto& answer : waiting) {
        if (answer.IsPending()) answer.Resolve(false);
    }
}

void BannerTypeMechanism::OnAdClosed(const std::string& error) { CloseReportingSuccess(error); }

} // namespace Vorbex::Services::Monetization::AdType
