#pragma once

#include "backend/account/SelfUser.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"
#include "shop/catalogue/ShopProduct.h"

#include <memory>
#include <vector>

namespace Vorbex::Services::MetaGame::Achievements::Model {

// What a claim gave: the granted products as they now stand and the player's profile.
class AchievementReward : public Libs::JSON::JSONBasedClass {
public:
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;
    using ProductPtr = std::shared_ptr<Shop::ShopProduct>;
    using ProductList = std::vector<ProductPtr>;

    AchievementReward() = default;
    AchievementReward(const ProductPtr& product, std::shared_ptr<SelfUser> user);
    AchievementReward(ProductList products, std::shared_ptr<SelfUser> user);

    using JSONBasedClass::Init;
    // "products" and "profile".
    void Init(const JSONObjectPtr& json) override;
    JSONObjectPtr ToJSON() const override;

    ProductList Products;
    std::shared_ptr<SelfUser> User;
};

} // namespace Vorbex::Services::MetaGame::Achievements::Model
