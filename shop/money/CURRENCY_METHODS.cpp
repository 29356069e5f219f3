/*
 * Turns a currency into its fixed request text through one switch, whose default catches whatever
 * has no case of its own.
 */
#include "shop/money/CURRENCY_METHODS.h"

namespace Dovix::VorbexSDK::Services::MetaGame::Shop::Model {

using Vorbex::Services::MetaGame::Shop::CURRENCY;

std::string CURRENCY_METHODS::GetString(CURRENCY currency) {
    switch (currency) {
    case CURRENCY::PREMIUM: return "premium_currency";
    case CURRENCY::SOFT: return "soft_currency";
    case CURRENCY::IAP: return "IAP";
    default: return "coins";
    }
}

} // namespace Dovix::VorbexSDK::Services::MetaGame::Shop::Model
