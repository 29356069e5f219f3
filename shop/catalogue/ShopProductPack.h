#pragma once

#include "backend/metagame/ShopProductRef.h"
#include "shop/catalogue/ShopProduct.h"

#include <memory>
#include <vector>

namespace Vorbex::Services::MetaGame::Shop {

// A product of "product_packs" that lists other products with quantities (the starting inventory is one):
// the product JSON plus "content": [{"category_id", "product_id", "quantity"}, ...].
class ShopProductPack : public ShopProduct {
public:
    using RefList = std::vector<std::shared_ptr<ShopProductRef>>;

    ShopProductPack() : Content(std::make_shared<RefList>()) {}

    using ShopProduct::Init;
    // A missing "content" (or one that is not an array) reads as an empty list.
    void Init(const JSONObjectPtr& json, const CategoryPtr& category) override;
    JSONObjectPtr ToJSON() const override;
    // The product merge, then the other pack's Content. The category merge never comes here.
    bool Update(const std::shared_ptr<JSONBasedClass>& other) override;
    using ShopProduct::Update;
    std::shared_ptr<JSONBasedClass> CreateEmpty() const override;
    // A pack read from this one's JSON, holding the same Content.
    std::shared_ptr<ICloneable> Clone() const override;

    std::shared_ptr<RefList> Content;
};

} // namespace Vorbex::Services::MetaGame::Shop
