/*
 * Connects the common ad mechanism to the provider's rewarded calls and events. The hide action is
 * empty, and RewardedRewarded is not bound here, so a close alone does not tell of a reward.
 */
#include "monetization/ads/RewardedTypeMechanism.h"

namespace Vorbex::Services::Monetization::AdType {

RewardedTypeMechanism::RewardedTypeMechanism(std::shared_ptr<IAdsProvider> provider)
    : AdTypeMechanism(AD_TYPE::REWARDED, std::move(provider)) {
    ChoosePointer();
}

void RewardedTypeMechanism::ChoosePointer() {
    AdTypeMechanism::ChoosePointer();
    IAdsProvider* provider = _providerInstance.get();
    Bind([provider] { provider->LoadRewarded(); }, [provider] { provider->DisplayRewarded(); }, [] {},
         provider->RewardedLoaded(), provider->RewardedClosed(), provider->RewardedStarted());
}

} // namespace Vorbex::Services::Monetization::AdType
