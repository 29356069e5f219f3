#pragma once

#include "monetization/ads/AdTypeMechanism.h"

namespace Vorbex::Services::Monetization::AdType {

// The rewarded ad; its success is reported when the reward is granted, above the mechanisms.
class RewardedTypeMechanism final : public AdTypeMechanism {
public:
    explicit RewardedTypeMechanism(std::shared_ptr<IAdsProvider> provider);
    void ChoosePointer() override;
};

} // namespace Vorbex::Services::Monetization::AdType
