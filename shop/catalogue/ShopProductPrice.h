#pragma once

#include "backend/metagame/CURRENCY.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Vorbex::Services::MetaGame::Shop {

// One price of a product: an amount in a wallet currency, or a store price (IAP) with the store's currency name.
class ShopProductPrice {
public:
    // No name: the currency's enumeration name.
    ShopProductPrice(std::int32_t amount, CURRENCY currency, std::optional<std::string> currencyName = std::nullopt);

    std::int32_t Amount = 0;
    CURRENCY Currency = CURRENCY::PREMIUM;
    std::string CurrencyName;
};

} // namespace Vorbex::Services::MetaGame::Shop
