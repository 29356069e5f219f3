#pragma once

#include <cstdint>
#include <string>

namespace Vorbex::Services::MetaGame::CrossPromotion {

// The ad-like formats in which the maker's other applications are shown.
enum class CROSSPROMOTION_FORMAT : std::int32_t {
    POPUP = 0,
    HUB_FEATURE = 1,
    VIDEO_SQUARE_404_434 = 2,
    VIDEO_INTERSTITIAL_320_570 = 3,
    BANNER_728_90 = 4,
};

// "POPUP", "HUB_FEATURE", ...; the decimal text for a number that names no format.
std::string CrossPromotionFormatName(CROSSPROMOTION_FORMAT format);

} // namespace Vorbex::Services::MetaGame::CrossPromotion
