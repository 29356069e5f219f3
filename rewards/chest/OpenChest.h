#pragma once

#include "shop/catalogue/OfferedProduct.h"
#include "shop/chest/ChestProduct.h"

#include <memory>
#include <vector>

namespace Vorbex::Services::MetaGame::Chest {

// What one opening gave: the chest product and the grants of its draws, in draw order. Read as
// {"chest": product, "content": [...]}, written flat: the product's keys and "content" beside them.
class OpenChest : public ChestProduct {
public:
    using ContentList = std::vector<std::shared_ptr<Shop::OfferedProduct>>;

    OpenChest() = default;
    OpenChest(const JSONObjectPtr& json, const CategoryPtr& category);
    // A copy of the chest product's own fields (also of a UserChest) with these grants.
    OpenChest(const ChestProduct& chest, ContentList offeredProducts);

    using ChestProduct::Init;
    void Init(const JSONObjectPtr& json, const CategoryPtr& category) override;
    JSONObjectPtr ToJSON() const override;

    ContentList Content;
};

} // namespace Vorbex::Services::MetaGame::Chest
