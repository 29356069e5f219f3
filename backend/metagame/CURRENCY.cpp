/*
 * Turns a currency into its enumerator's name, or its number when no name matches.
 */
#include "backend/metagame/CURRENCY.h"

namespace Vorbex::Services::MetaGame::Shop {

std::string ToString(CURRENCY currency) {
    switch (currency) {
    case CURRENCY::PREMIUM: return "PREMIUM";
    case CURRENCY::SOFT: return "SOFT";
    case CURRENCY::COINS: return "COINS";
    case CURRENCY::IAP: return "IAP";
    case CURRENCY::NONE: return "NONE";
    }
    // Reached by a value cast from another number: 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(currency));
}

} // namespace Vorbex::Services::MetaGame::Shop
