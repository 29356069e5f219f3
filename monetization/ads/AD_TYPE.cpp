/*
 * Maps each ad type to its name; a value outside the enumerators leaves the switch and is written
 * as its number.
 */
#include "monetization/ads/AD_TYPE.h"

namespace Vorbex::Services::Monetization::AdType {

std::string AdTypeName(AD_TYPE type) {
    switch (type) {
    case AD_TYPE::REWARDED: return "REWARDED";
    case AD_TYPE::INTERSTITIAL: return "INTERSTITIAL";
    case AD_TYPE::BANNER: return "BANNER";
    case AD_TYPE::CROSS_PROMO: return "CROSS_PROMO";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

} // namespace Vorbex::Services::Monetization::AdType
