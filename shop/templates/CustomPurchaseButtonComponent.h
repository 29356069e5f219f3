#pragma once

#include "engine/scene/Ref.h"
#include "shop/money/AmountCurrencyComponent.h"
#include "shop/scene/PurchaseButtonComponent.h"

namespace Vorbex::Template::Shop {

// A purchase button that shows its price in its currency's colour; the button's own image takes the currency's
// base colour when the display has a setting for it.
class CustomPurchaseButtonComponent : public Services::MetaGame::Shop::PurchaseButtonComponent {
public:
    void Init(const Engine::Ref<Engine::GameObject>& parent, Services::MetaGame::Shop::CURRENCY currency) override;

    Engine::Ref<Services::MetaGame::Money::Plexa::AmountCurrencyComponent> AmountCurrencyComponent;
};

} // namespace Vorbex::Template::Shop
