#pragma once

#include <cstdint>
#include <string>

namespace Vorbex::Services::Monetization::AdType {

// The ad type of the ad mechanisms and of the ad funnel reports; CROSS_PROMO only labels cross-promotion reports.
enum class AD_TYPE : std::int32_t {
    REWARDED = 0,
    INTERSTITIAL = 1,
    BANNER = 2,
    CROSS_PROMO = 3,
};

// "REWARDED", "INTERSTITIAL", "BANNER", "CROSS_PROMO"; the decimal text for a number that names no type.
std::string AdTypeName(AD_TYPE type);

} // namespace Vorbex::Services::Monetization::AdType
