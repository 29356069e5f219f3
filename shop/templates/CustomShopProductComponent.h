#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/scene/ShopProductComponent.h"

namespace Vorbex::Template::Shop {

// One product of the shop screen: its id, its icon, and one purchase button per currency it has a price in.
// Every widget may be left unset; without the button template or container it shows no buttons.
class CustomShopProductComponent : public Services::MetaGame::Shop::ShopProductComponent {
public:
    static constexpr const char* kNoButtonComponent =
        "The PurchaseButton Template does not have a CustomPurchaseButtonComponent script attached";

    // A failing icon is an info line of the engine's log.
    void Init(const ProductPtr& product) override;

    Engine::Ref<Engine::Text> ProductTitle;
    Engine::Ref<Engine::Image> ProductImage;
    Engine::Ref<Engine::GameObject> PurchaseButtonTemplate;
    Engine::Ref<Engine::GameObject> PurchaseButtonsContainer;
    Engine::Ref<Engine::Image> ProductPlaceHolder;
};

} // namespace Vorbex::Template::Shop
