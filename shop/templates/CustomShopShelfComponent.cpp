/*
 * Supplies the products of one buyable category to the shelf base class, filtered and sorted for
 * sale. CategoryId must be set before the base Init() runs, because GetProducts() loads by it.
 */
#include "shop/templates/CustomShopShelfComponent.h"

#include "shop/controller/ShopController.h"

#include <algorithm>
#include <stdexcept>

namespace Vorbex::Template::Shop {

using Services::MetaGame::Shop::ShopController;

void CustomShopShelfComponent::Init(const std::string& categoryId) {
    CategoryId = categoryId;
    ShopShelfComponent::Init();
}

Engine::Promise<CustomShopShelfComponent::ProductList> CustomShopShelfComponent::GetProducts() {
    return ShopController::GetCategory(CategoryId).Then(
        [self = Engine::Ref<CustomShopShelfComponent>(this), id = CategoryId](
            const ShopController::CategoryPtr& category) {
            if (!category) throw std::runtime_error("No shop category " + id);
            if (!category->Buyable) throw std::runtime_error(kNotBuyable);
            if (self && self->CategoryNameView) self->CategoryNameView->SetText(category->Name.value_or(std::string()));
            ProductList products;
            // Null entries are dropped here, which the sort below relies on when it dereferences
            // both sides.
            for (const auto& [productId, product] : category->Products)
                if (product && !product->NotBuyable) products.push_back(product);
            // A stable sort keeps products that compare equal in the order of the category's
            // Products.
            std::stable_sort(products.begin(), products.end(),
                             [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
            return products;
        });
}

} // namespace Vorbex::Template::Shop
