/*
 * Connects a button's click to ShopController::Buy for the product shown by the parent object, in
 * the currency given to Init.
 */
#include "shop/scene/PurchaseButtonComponent.h"

#include "engine/ui/Button.h"
#include "foundation/log/DovixLog.h"
#include "shop/controller/ShopController.h"
#include "shop/scene/ShopProductComponent.h"

#include <exception>
#include <stdexcept>

namespace Vorbex::Services::MetaGame::Shop {

void PurchaseButtonComponent::Start() {
    // The listener holds a Ref and tests it, because a click may come after this component is
    // gone.
    GetComponent<Engine::Button>()->OnClick().AddListener([self = Engine::Ref<PurchaseButtonComponent>(this)] {
        if (self) self->OnClicked();
    });
}

void PurchaseButtonComponent::Init(const Engine::Ref<Engine::GameObject>& parent, CURRENCY currency) {
    Parent = parent;
    Currency = currency;
}

void PurchaseButtonComponent::OnClicked() { MakePurchase(1); }

Engine::Promise<std::shared_ptr<ShopProduct>> PurchaseButtonComponent::MakePurchase(std::int32_t quantity) {
    // The product is looked up at each purchase, so a parent or product set after Start still
    // counts.
    const auto component = Parent ? Parent->GetComponent<ShopProductComponent>() : nullptr;
    if (!component)
        throw std::runtime_error("The ShopSelf Template does not have a ShopProductComponent script attached");
    auto purchase = ShopController::Buy(component->Product(), Currency, quantity);
    // Logging hangs on the side: the caller receives the purchase itself and still sees its
    // failure.
    purchase.Catch([](const std::exception_ptr& error) { UI::Orlacon::DovixLog::Log(error); });
    return purchase;
}

} // namespace Vorbex::Services::MetaGame::Shop
