#pragma once

#include "foundation/extensions/EnumUtils.h"

#include <array>
#include <cstdint>
#include <string>

namespace Vorbex::Services::MetaGame::Shop {

// The wallet currencies, a real-money store price (IAP, no wallet) and no currency (NONE).
enum class CURRENCY : std::int32_t { PREMIUM = 0, SOFT = 1, COINS = 2, IAP = 3, NONE = 4 };

// The value's name ("PREMIUM", "SOFT", ...), the text for people and event names; the number for a value outside
// the enumeration.
std::string ToString(CURRENCY currency);

} // namespace Vorbex::Services::MetaGame::Shop

template <>
struct Vorbex::Tools::Extensions::EnumValues<Vorbex::Services::MetaGame::Shop::CURRENCY> {
    using E = Vorbex::Services::MetaGame::Shop::CURRENCY;
    static constexpr std::array values{E::PREMIUM, E::SOFT, E::COINS, E::IAP, E::NONE};
};
