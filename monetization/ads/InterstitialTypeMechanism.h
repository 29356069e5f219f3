#pragma once

#include "monetization/ads/AdTypeMechanism.h"

namespace Vorbex::Services::Monetization::AdType {

// The interstitial; a clean close counts as a successful display.
class InterstitialTypeMechanism final : public AdTypeMechanism {
public:
    explicit InterstitialTypeMechanism(std::shared_ptr<IAdsProvider> provider);
    void ChoosePointer() override;
    void OnAdClosed(const std::string& error) override;
};

} // namespace Vorbex::Services::Monetization::AdType
