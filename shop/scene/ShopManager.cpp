/*
 * Fills a container with the objects of the whole catalogue: the old children go first, then the
 * catalogue is requested, and its answer is walked category by category.
 */
#include "shop/scene/ShopManager.h"

#include "shop/controller/ShopController.h"
#include "shop/scene/ShopSceneObjects.h"

#include <exception>

namespace Vorbex::Services::MetaGame::Shop {

void ShopManager::Start() {
    ShopSceneObjects::RequireTemplate(DefaultShopProductTemplate, "ShopProduct Template was not defined");
    // Clearing comes before the request, so old entries disappear even when no catalogue arrives.
    ShopSceneObjects::DestroyChildren(ProductsContainer);
    ShopController::GetCatalogue(false).Done(
        [self = Engine::Ref<ShopManager>(this)](const std::shared_ptr<ShopCatalogue>& catalogue) {
            // The manager may be gone by the time the answer comes.
            if (!self || !catalogue) return;
            for (const auto& [categoryId, category] : catalogue->Catalogue) {
                if (!category) continue;
                for (const auto& [productId, product] : category->Products) self->InitProduct(product);
            }
        },
        [](const std::exception_ptr&) {});
}

void ShopManager::InitProduct(const std::shared_ptr<ShopProduct>& product) {
    ShopSceneObjects::InstantiateProduct(DefaultShopProductTemplate, ProductsContainer, product);
}

} // namespace Vorbex::Services::MetaGame::Shop
