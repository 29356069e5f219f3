#pragma once

#include "engine/promise/Promise.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "shop/catalogue/ShopCatalogue.h"
#include "shop/catalogue/ShopCategory.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorbex::Template::Inventory {

// The inventory screen: one shelf per non-buyable category named in ValidCat, in catalogue order, made once when
// it starts. It owns the selection marks of its shelves' products.
class CustomInventoryShelvesComponent : public Engine::Behaviour {
public:
    using CataloguePtr = std::shared_ptr<Services::MetaGame::Shop::ShopCatalogue>;
    using CategoryPtr = std::shared_ptr<Services::MetaGame::Shop::ShopCategory>;

    static constexpr const char* kNoShelfTemplate = "InventoryShelf Template was not defined";
    static constexpr const char* kNoShelfComponent =
        "The InventoryShelf Template does not have a CustomInventoryShelfComponent script attached";

    // A catalogue that cannot be had, or a shelf that cannot be made, is an error line of the engine's log.
    void Start() override;
    Engine::Promise<CataloguePtr> InitCatalogue(bool reset);
    // A buyable category gets no shelf.
    void InitShelf(const CategoryPtr& shopCategory);
    // Unselects the selected products of the category's shelves.
    void Refresh(const CategoryPtr& productCategory);

    Engine::Ref<Engine::GameObject> ShelvesContainer;
    Engine::Ref<Engine::GameObject> DefaultInventoryShelfTemplate;
    std::vector<std::string> ValidCat = {"character_outfits", "spells",    "maps",
                                         "flag_shapes",       "flag_icons", "character_shapes"};
};

} // namespace Vorbex::Template::Inventory
