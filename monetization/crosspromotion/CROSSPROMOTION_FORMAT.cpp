/*
 * Turns a format value into its enumerator's name for text output.
 */
#include "monetization/crosspromotion/CROSSPROMOTION_FORMAT.h"

namespace Vorbex::Services::MetaGame::CrossPromotion {

// These upper-case names are not the lower-case wire names of CrossPromotionController's table,
// such as "popup", so the two can't be swapped.
std::string CrossPromotionFormatName(CROSSPROMOTION_FORMAT format) {
    switch (format) {
    case CROSSPROMOTION_FORMAT::POPUP: return "POPUP";
    case CROSSPROMOTION_FORMAT::HUB_FEATURE: return "HUB_FEATURE";
    case CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434: return "VIDEO_SQUARE_404_434";
    case CROSSPROMOTION_FORMAT::VIDEO_INTERSTITIAL_320_570: return "VIDEO_INTERSTITIAL_320_570";
    case CROSSPROMOTION_FORMAT::BANNER_728_90: return "BANNER_728_90";
    }
    // Reached only by a value cast from a number outside the enum: 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(format));
}

} // namespace Vorbex::Services::MetaGame::CrossPromotion
