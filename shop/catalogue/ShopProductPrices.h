#pragma once

#include "backend/metagame/CURRENCY.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"
#include "shop/catalogue/ShopProductPrice.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Vorbex::Services::MetaGame::Shop {

// A product's prices by currency: {"coins": 10, "premium_currency": 2, "soft_currency": 5,
// "IAP": {"price": 199, "currency": "EUR"}}.
class ShopProductPrices : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;
    using PriceMap = std::map<CURRENCY, ShopProductPrice>;

    ShopProductPrices() = default;
    explicit ShopProductPrices(const std::shared_ptr<Libs::JSON::JSONObject>& json);

    // Replaces the prices; a key counts when it holds a value (0 too; not false or ""). A null object changes
    // nothing.
    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;

    // 0 without a price in that currency.
    std::int32_t GetPrice(CURRENCY currency) const;
    // The store price's currency name; none without a store price.
    std::optional<std::string> GetIAPCurrency() const;

    PriceMap Prices;
};

} // namespace Vorbex::Services::MetaGame::Shop
