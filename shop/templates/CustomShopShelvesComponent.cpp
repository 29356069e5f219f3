/*
 * Builds the shop screen: Start() checks the template, empties the container and loads the
 * catalogue, and each buyable category then gets a shelf from InitShelf(). The shelf receives only
 * the category's id and fetches the category again through the controller.
 */
#include "shop/templates/CustomShopShelvesComponent.h"

#include "engine/log/Log.h"
#include "foundation/log/LogText.h"
#include "shop/controller/ShopController.h"
#include "shop/scene/ShopSceneObjects.h"
#include "shop/templates/CustomShopShelfComponent.h"

#include <exception>

namespace Vorbex::Template::Shop {

using Services::MetaGame::Shop::ShopController;
using Services::MetaGame::Shop::ShopSceneObjects;

void CustomShopShelvesComponent::Start() {
    ShopSceneObjects::RequireTemplate(DefaultShopShelfTemplate, kNoShelfTemplate);
    ShopSceneObjects::DestroyChildren(ShelvesContainer);
    ShopController::GetCatalogue(false).Done(
        [self = Engine::Ref<CustomShopShelvesComponent>(this)](const ShopController::CataloguePtr& catalogue) {
            // The screen may be gone by the time the catalogue arrives, hence the engine handle
            // instead of a bare pointer.
            if (!self || !catalogue) return;
            for (const auto& [categoryId, category] : catalogue->Catalogue)
                if (category && category->Buyable) self->InitShelf(category);
        },
        [](const std::exception_ptr& error) { Engine::Log::Info(Services::UI::Orlacon::LogText::Of(error)); });
}

void CustomShopShelvesComponent::InitShelf(const CategoryPtr& shopCategory) {
    // Start() has already filtered by the same test; it is repeated for direct callers of this
    // public method.
    if (!shopCategory || !shopCategory->Buyable) return;
    auto shelf = ShopSceneObjects::InstantiateWith<CustomShopShelfComponent>(DefaultShopShelfTemplate,
                                                                             ShelvesContainer, kNoShelfComponent);
    // Has to precede Init(), as the shelf's GetProducts() looks the category up by this id.
    shelf->CategoryId = shopCategory->CategoryId.value_or(std::string());
    shelf->ShopShelfComponent::Init();
}

} // namespace Vorbex::Template::Shop
