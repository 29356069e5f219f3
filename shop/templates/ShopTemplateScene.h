#pragma once

#include "engine/scene/Scene.h"

#include <string>
#include <string_view>

namespace Vorbex::Template::Shop {

// The ready-made shop screen:
//
//   Shop (CustomShopShelvesComponent)
//     Shelves: one ShopShelf per buyable category
//       ShopShelf (CustomShopShelfComponent): Name, Products: one ShopProduct per buyable product
//         ShopProduct (CustomShopProductComponent): Title, PlaceHolder, Icon (hidden until it arrives),
//           PurchaseButtons: one PurchaseButton per price that is not 0
//             PurchaseButton (Button, Image, AmountCurrencyComponent, CustomPurchaseButtonComponent): Amount, Logo
//
// The object templates wait under an inactive "Templates" root. The buttons' looks: coins yellow, premium
// magenta, soft green; a store price keeps the button's white.
class ShopTemplateScene {
public:
    static constexpr std::string_view kName = "ShopTemplate";

    static void Register(std::string name = std::string(kName));
    static void Build(Engine::Scene& scene);
};

} // namespace Vorbex::Template::Shop
