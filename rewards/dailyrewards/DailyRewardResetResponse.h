#pragma once

#include "backend/request/ActionToken.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONExtensions.h"
#include "foundation/json/JSONObject.h"
#include "shop/catalogue/ShopProduct.h"

#include <memory>

namespace Vorbex::Services::MetaGame::DailyRewards::Model {

// The answer to a series reset: {"products": the granted products, "action_token"}.
class DailyRewardResetResponse : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;
    using ProductList = Tools::Extensions::ModelList<Shop::ShopProduct>;

    DailyRewardResetResponse() = default;
    explicit DailyRewardResetResponse(const std::shared_ptr<Libs::JSON::JSONObject>& json);

    // Both fields always: no array gives no products, no "action_token" a token read from an empty object.
    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;

    void SetProducts(ProductList products) { Products = std::move(products); }

    ProductList Products;
    std::shared_ptr<Security::ActionToken> ActionToken;
};

} // namespace Vorbex::Services::MetaGame::DailyRewards::Model
