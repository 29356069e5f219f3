/*
 * Fills one shop tile with its product's id and icon and makes its purchase buttons anew from the
 * product's prices.
 */
#include "shop/templates/CustomShopProductComponent.h"

#include "shop/scene/ShopSceneObjects.h"
#include "shop/templates/CustomPurchaseButtonComponent.h"

#include <string>

namespace Vorbex::Template::Shop {

using Services::MetaGame::Shop::ShopSceneObjects;

void CustomShopProductComponent::Init(const ProductPtr& product) {
    ShopProductComponent::Init(product);
    if (!product) return;
    if (ProductTitle) ProductTitle->SetText(product->ProductId.value_or(std::string()));
    ShopSceneObjects::ShowIcon(*product, ProductImage, ProductPlaceHolder);

    // Clearing first lets a second Init() replace the buttons instead of adding to them.
    ShopSceneObjects::DestroyChildren(PurchaseButtonsContainer);
    if (!PurchaseButtonTemplate || !PurchaseButtonsContainer) return;
    for (const auto& [currency, price] : product->GetPrices()) {
        // An amount of 0 means no button: with 100 coins and 0 premium, only the coins button is
        // made.
        if (price.Amount == 0) continue;
        // The tile's own object is passed as the parent because the button reads the product from
        // the component on it.
        ShopSceneObjects::InstantiateWith<CustomPurchaseButtonComponent>(PurchaseButtonTemplate,
                                                                         PurchaseButtonsContainer, kNoButtonComponent)
            ->Init(Engine::Ref<Engine::GameObject>(GetGameObject()), price.Currency);
    }
}

} // namespace Vorbex::Template::Shop
