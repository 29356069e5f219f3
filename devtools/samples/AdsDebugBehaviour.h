#pragma once

#include "engine/scene/Behaviour.h"

namespace Ads {

// Buttons of a debug scene that show a rewarded ad or an interstitial and log how it ended.
class AdsDebugBehaviour : public Engine::Behaviour {
public:
    static constexpr const char* kLocation = "Debug";

    void DisplayRewarded();
    void DisplayInterstitial();
    // What the rewarded ad's reward does.
    void RewardedCallback();
};

} // namespace Ads
