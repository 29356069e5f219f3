#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "shop/scene/ShopShelfComponent.h"

#include <string>

namespace Vorbex::Template::Shop {

// The shelf of one buyable category: its buyable products in the catalogue's product order.
class CustomShopShelfComponent : public Services::MetaGame::Shop::ShopShelfComponent {
public:
    static constexpr const char* kNotBuyable = "This Category is not buyable";

    using ShopShelfComponent::Init;
    void Init(const std::string& categoryId);
    // Refuses a category that is not buyable; shows the category's name when the view is set.
    Engine::Promise<ProductList> GetProducts() override;

    std::string CategoryId;
    Engine::Ref<Engine::Text> CategoryNameView;
};

} // namespace Vorbex::Template::Shop
