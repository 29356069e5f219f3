/*
 * Fills in one price at construction; a currencyName that is given but empty is kept, not
 * replaced.
 */
#include "shop/catalogue/ShopProductPrice.h"

#include <utility>

namespace Vorbex::Services::MetaGame::Shop {

ShopProductPrice::ShopProductPrice(std::int32_t amount, CURRENCY currency, std::optional<std::string> currencyName)
    : Amount(amount), Currency(currency), CurrencyName(currencyName ? std::move(*currencyName) : ToString(currency)) {}

} // namespace Vorbex::Services::MetaGame::Shop
