#pragma once

#include "monetization/ads/AdTypeMechanism.h"

#include <vector>

namespace Vorbex::Services::Monetization::AdType {

// The banner: a request waits for its load without limit and without a loading screen; a banner on screen counts
// as ready, and its request stays pending until CloseAd (false) or the adapter hides it (true when clean).
class BannerTypeMechanism final : public AdTypeMechanism {
public:
    explicit BannerTypeMechanism(std::shared_ptr<IAdsProvider> provider);
    void ChoosePointer() override;
    // `loadingScreen` is ignored.
    Engine::Promise<bool> DisplayAd(const std::string& location, bool loadingScreen = true) override;
    void OnAdClosed(const std::string& error) override;
    // Also answers false to the requests still waiting for their load: they show nothing when it arrives.
    void CloseAd() override;

private:
    std::vector<Engine::Promise<bool>> waiting_;
};

} // namespace Vorbex::Services::Monetization::AdType
