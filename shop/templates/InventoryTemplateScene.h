#pragma once

#include "engine/scene/Scene.h"

#include <string>
#include <string_view>

namespace Vorbex::Template::Inventory {

// The ready-made inventory screen, with the default list of categories:
//
//   Inventory (CustomInventoryShelvesComponent)
//     Shelves: one InventoryShelf per listed category that is not buyable
//       InventoryShelf (CustomInventoryShelfComponent): Name, Products: one InventoryProduct per product
//         InventoryProduct (Button bound to OnClick, CustomInventoryProductComponent): Title, PlaceHolder,
//           Icon (hidden until it arrives), Overlay (shown until owned), Selected (hidden), Badge (hidden), Amount
//
// The object templates wait under an inactive "Templates" root.
class InventoryTemplateScene {
public:
    static constexpr std::string_view kName = "InventoryTemplate";

    static void Register(std::string name = std::string(kName));
    static void Build(Engine::Scene& scene);
};

} // namespace Vorbex::Template::Inventory
