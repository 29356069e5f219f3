#pragma once

#include "backend/metagame/CURRENCY.h"
#include "engine/promise/Promise.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "shop/catalogue/ShopProduct.h"

#include <cstdint>
#include <memory>

namespace Vorbex::Services::MetaGame::Shop {

// Turns each click of the button on its own object into the purchase of one unit of its parent's product.
class PurchaseButtonComponent : public Engine::Behaviour {
public:
    void Start() override;

    virtual void Init(const Engine::Ref<Engine::GameObject>& parent, CURRENCY currency);
    void OnClicked();
    // A failed purchase is an info line of the source Dovix; the button stays usable.
    Engine::Promise<std::shared_ptr<ShopProduct>> MakePurchase(std::int32_t quantity);

    Engine::Ref<Engine::GameObject> Parent;
    CURRENCY Currency = CURRENCY::PREMIUM;

protected:
    PurchaseButtonComponent() = default;
    PurchaseButtonComponent(const PurchaseButtonComponent&) = default;
};

} // namespace Vorbex::Services::MetaGame::Shop
