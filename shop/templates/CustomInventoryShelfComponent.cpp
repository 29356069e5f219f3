/*
 * Supplies the products of one inventory category to the shelf base class and links each tile made
 * for them to the owning screen. CategoryId decides what is loaded, so it has to be set before the
 * base Init() runs.
 */
#include "shop/templates/CustomInventoryShelfComponent.h"

#include "shop/controller/ShopController.h"
#include "shop/templates/CustomInventoryProductComponent.h"
#include "shop/templates/CustomInventoryShelvesComponent.h"

#include <stdexcept>

namespace Vorbex::Template::Inventory {

using Services::MetaGame::Shop::ShopController;

void CustomInventoryShelfComponent::Init(const std::string& categoryId) {
    CategoryId = categoryId;
    ShopShelfComponent::Init();
}

Engine::Promise<CustomInventoryShelfComponent::ProductList> CustomInventoryShelfComponent::GetProducts() {
    // id is a copy, so the error can name the category even when the shelf is gone; the list is
    // built in that case too, and only the name view is skipped.
    return ShopController::GetCategory(CategoryId).Then(
        [self = Engine::Ref<CustomInventoryShelfComponent>(this), id = CategoryId](
            const ShopController::CategoryPtr& category) {
            if (!category) throw std::runtime_error("No shop category " + id);
            if (self && self->CategoryNameView) self->CategoryNameView->SetText(category->Name.value_or(std::string()));
            ProductList products;
            for (const auto& [productId, product] : category->Products) products.push_back(product);
            return products;
        });
}

Engine::Ref<Services::MetaGame::Shop::ShopProductComponent> CustomInventoryShelfComponent::InitProduct(
    const ProductPtr& product) {
    // Master is set once the base call has returned. That is early enough because the tile's
    // Init() doesn't use it, only OnClick() does.
    auto component = ShopShelfComponent::InitProduct(product);
    if (const auto inventoryProduct = component.As<CustomInventoryProductComponent>())
        inventoryProduct->Master = Master;
    return component;
}

} // namespace Vorbex::Template::Inventory
