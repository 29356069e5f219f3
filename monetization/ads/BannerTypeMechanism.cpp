#include "monetization/ads/BannerTypeMechanism.h"

#include "monetization/analytics/AdsEvents.h"

namespace Vorbex::Services::Monetization::AdType {

using ExternalServices::Ads::AdsEvents;

BannerTypeMechanism::BannerTypeMechanism(std::shared_ptr<IAdsProvider> provider)
    : AdTypeMechanism(AD_TYPE::BANNER, std::move(provider)) {
    ChoosePointer();
}

void BannerTypeMechanism::ChoosePointer() {
    AdTypeMechanism::ChoosePointer();
    IAdsProvider* provider = _providerInstance.get();
    Bind([provider] { provider->LoadBanner(); },
         [this, provider] {
             provider->DisplayBanner();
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

    const std::weak_ptr<char> alive = Alive();
    return LoadAd().Then([this, alive, location](const bool& loaded) -> Engine::Promise<bool> {
        if (alive.expired()) return Engine::Promise<bool>::Resolved(false);
        if (!loaded) {
            AdsEvents::NoFillAd(_selfType, location);
            return Engine::Promise<bool>::Resolved(false);
        }
        // Requests that waited for the same load share one display.
        if (DisplayPending()) return *_displayAd;
        return StartNewDisplay();
    });
}

void BannerTypeMechanism::OnAdClosed(const std::string& error) { CloseReportingSuccess(error); }

} // namespace Vorbex::Services::Monetization::AdType
