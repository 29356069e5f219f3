/*
 * Empties the shelf, asks the derived class for its products and makes one object for each, in the
 * order of the list.
 */
#include "shop/scene/ShopShelfComponent.h"

#include "foundation/log/DovixLog.h"
#include "shop/scene/ShopSceneObjects.h"

#include <exception>

namespace Vorbex::Services::MetaGame::Shop {

void ShopShelfComponent::Init() {
    // A missing template throws before anything is destroyed, so the shelf then keeps what it
    // showed.
    ShopSceneObjects::RequireTemplate(ShopProductTemplate, "ShopProduct Template was not defined");
    ShopSceneObjects::DestroyChildren(ProductsContainer);
    GetProducts().Done(
        [self = Engine::Ref<ShopShelfComponent>(this)](const ProductList& products) {
            if (!self) return;
            // InitProduct is virtual: an override changes how each entry is made.
            for (const auto& product : products) self->InitProduct(product);
        },
        [](const std::exception_ptr& error) { UI::Orlacon::DovixLog::Log(error); });
}

Engine::Ref<ShopProductComponent> ShopShelfComponent::InitProduct(const ProductPtr& product) {
    return ShopSceneObjects::InstantiateProduct(ShopProductTemplate, ProductsContainer, product);
}

} // namespace Vorbex::Services::MetaGame::Shop
