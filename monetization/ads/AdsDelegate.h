#pragma once

#include "engine/core/Event.h"

#include <string>

namespace Vorbex::Services::Monetization::Ads::Event {

// The ad events' signatures. An error text is empty on success (a load that finished, an ad that closed cleanly).
struct AdsDelegate {
    using ProviderInitialized = Engine::Event<bool>; // success
    using AdLoaded = Engine::Event<std::string>;     // error
    using AdShown = Engine::Event<>;
    using AdClosed = Engine::Event<std::string>; // error
    using InterstitialLoaded = Engine::Event<std::string>;
    using RewardedLoaded = Engine::Event<std::string>;
    using BannerLoaded = Engine::Event<std::string>;
    using InterstitialStarted = Engine::Event<>;
    using RewardedStarted = Engine::Event<>;
    using BannerShown = Engine::Event<>;
    using InterstitialClosed = Engine::Event<std::string>;
    using RewardedClosed = Engine::Event<std::string>;
    using BannerHidden = Engine::Event<std::string>;
    using RewardedRewarded = Engine::Event<std::string>; // location
};

} // namespace Vorbex::Services::Monetization::Ads::Event
