/*
 * Sets up a purchase button for one currency: it finds the product on the parent object, colours
 * the button and hands the price to the currency display. The parent must carry a
 * ShopProductComponent, otherwise Init() throws.
 */
#include "shop/templates/CustomPurchaseButtonComponent.h"

#include "engine/ui/Image.h"
#include "shop/scene/ShopProductComponent.h"

#include <stdexcept>
#include <string>

namespace Vorbex::Template::Shop {

void CustomPurchaseButtonComponent::Init(const Engine::Ref<Engine::GameObject>& parent,
                                         Services::MetaGame::Shop::CURRENCY currency) {
    PurchaseButtonComponent::Init(parent, currency);
    const auto productComponent =
        parent ? parent->GetComponent<Services::MetaGame::Shop::ShopProductComponent>() : nullptr;
    if (!productComponent)
        throw std::runtime_error("The ShopProduct Template does not have a ShopProductComponent script attached");

    // Set before GetActiveSettings() is asked, so that the colour is looked up for this button's
    // currency.
    AmountCurrencyComponent->Currency = currency;
    if (const auto* setting = AmountCurrencyComponent->GetActiveSettings()) {
        if (const auto image = GetComponent<Engine::Image>()) image->SetColor(setting->BaseColor);
    }
    const auto& product = productComponent->Product();
    // Without a product the button shows 0.
    AmountCurrencyComponent->CurrencyAmount->SetText(std::to_string(product ? product->GetPrice(Currency) : 0));
    AmountCurrencyComponent->Init();
}

} // namespace Vorbex::Template::Shop
