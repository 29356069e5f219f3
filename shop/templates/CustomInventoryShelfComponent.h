#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "shop/scene/ShopShelfComponent.h"

#include <string>

namespace Vorbex::Template::Inventory {

class CustomInventoryShelvesComponent;

// The shelf of one category of the inventory: all its products in the catalogue's order.
class CustomInventoryShelfComponent : public Services::MetaGame::Shop::ShopShelfComponent {
public:
    using ShopShelfComponent::Init;
    void Init(const std::string& categoryId);
    // Shows the category's name when the view is set.
    Engine::Promise<ProductList> GetProducts() override;
    // The new product object also gets Master.
    Engine::Ref<Services::MetaGame::Shop::ShopProductComponent> InitProduct(const ProductPtr& product) override;

    std::string CategoryId;
    Engine::Ref<Engine::Text> CategoryNameView;
    // The screen that owns this shelf, given to its products.
    Engine::Ref<CustomInventoryShelvesComponent> Master;
};

} // namespace Vorbex::Template::Inventory
