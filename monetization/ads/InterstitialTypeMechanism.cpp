/*
 * Connects the common ad mechanism to the provider's interstitial calls and events, and has a
 * close handled by CloseReportingSuccess.
 */
#include "monetization/ads/InterstitialTypeMechanism.h"

namespace Vorbex::Services::Monetization::AdType {

InterstitialTypeMechanism::InterstitialTypeMechanism(std::shared_ptr<IAdsProvider> provider)
    : AdTypeMechanism(AD_TYPE::INTERSTITIAL, std::move(provider)) {
    ChoosePointer();
}

void InterstitialTypeMechanism::ChoosePointer() {
    AdTypeMechanism::ChoosePointer();
    IAdsProvider* provider = _providerInstance.get();
    // The hide action is empty because the provider has no call to hide an interstitial. The raw
    // pointer stays valid while _providerInstance holds its share.
    Bind([provider] { provider->LoadInterstitial(); }, [provider] { provider->DisplayInterstitial(); }, [] {},
         provider->InterstitialLoaded(), provider->InterstitialClosed(), provider->InterstitialStarted());
}

void InterstitialTypeMechanism::OnAdClosed(const std::string& error) { CloseReportingSuccess(error); }

} // namespace Vorbex::Services::Monetization::AdType
