#pragma once

namespace Vorbex::Services::ExternalServices::Analytics {

class IAPEvents {
public:
    // "buy no ads", to the game-play providers.
    static void BuyNoAds();
};

} // namespace Vorbex::Services::ExternalServices::Analytics
