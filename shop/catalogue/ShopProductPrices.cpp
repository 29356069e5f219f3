/*
 * Reads a product's prices from catalogue JSON into a map keyed by currency, and writes them back.
 * Both directions walk the same table of wallet keys, so an entry added there is read and written
 * alike. The store price is a nested object with its own currency name and is handled apart.
 */
#include "shop/catalogue/ShopProductPrices.h"

#include <array>
#include <string_view>
#include <utility>

namespace Vorbex::Services::MetaGame::Shop {

using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;

namespace {

constexpr std::string_view kIAPKey = "IAP";
constexpr std::array<std::pair<std::string_view, CURRENCY>, 3> kWalletKeys{{
    {"coins", CURRENCY::COINS},
    {"premium_currency", CURRENCY::PREMIUM},
    {"soft_currency", CURRENCY::SOFT},
}};

} // namespace

ShopProductPrices::ShopProductPrices(const std::shared_ptr<JSONObject>& json) { Init(json); }

void ShopProductPrices::Init(const std::shared_ptr<JSONObject>& json) {
    if (Libs::JSON::IsNullLike(json)) return;
    // Cleared after the null check, so an object without price keys empties the map while a null
    // one leaves it.
    Prices.clear();
    for (const auto& [key, currency] : kWalletKeys) {
        const auto value = json->Get(key);
        if (JSONNode::ToBool(value)) Prices.insert_or_assign(currency, ShopProductPrice(JSONNode::ToInt(value), currency));
    }
    if (const auto store = json->Get(kIAPKey); JSONNode::ToBool(store)) {
        // A store value that is set but is no object still makes an IAP entry: the price is then
        // read from a null node, and the missing name falls back to the enumeration name.
        const auto price = store->IsObject() ? store->Get("price") : nullptr;
        const auto name = store->IsObject() ? JSONNode::ToText(store->Get("currency")) : std::nullopt;
        Prices.insert_or_assign(CURRENCY::IAP, ShopProductPrice(JSONNode::ToInt(price), CURRENCY::IAP, name));
    }
}

std::shared_ptr<JSONObject> ShopProductPrices::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    for (const auto& [key, currency] : kWalletKeys)
        if (const auto found = Prices.find(currency); found != Prices.end()) json->Add(key, found->second.Amount);
    if (const auto found = Prices.find(CURRENCY::IAP); found != Prices.end()) {
        auto store = std::make_shared<JSONObject>();
        store->Add("price", found->second.Amount);
        store->Add("currency", found->second.CurrencyName);
        json->Add(kIAPKey, store);
    }
    return json;
}

std::int32_t ShopProductPrices::GetPrice(CURRENCY currency) const {
    const auto found = Prices.find(currency);
    return found == Prices.end() ? 0 : found->second.Amount;
}

std::optional<std::string> ShopProductPrices::GetIAPCurrency() const {
    const auto found = Prices.find(CURRENCY::IAP);
    if (found == Prices.end()) return std::nullopt;
    return found->second.CurrencyName;
}

} // namespace Vorbex::Services::MetaGame::Shop
